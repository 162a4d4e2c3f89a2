#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared/key_script.h"
#include "platform/web/page_input.h"
#include "screen/backend.h"
#include "screen/display.h"

namespace zentab {

// Shows a message in the page's status line.
void report_on_page(const std::string& message);

// Runs the program in a browser page: the picture goes into the page's
// canvas, keys come from the page's key events and from a ?keys= script, and
// pauses hand control back to the browser until a key or the clock ends them.
// Only the .cpp talks to the page's script.
class BrowserBackend final : public Backend {
 public:
  explicit BrowserBackend(KeyScript script);

  void present(const Display& display) override;
  std::optional<std::string> take_key() override;
  // Shows the screen, mirrors its text into the page and waits for the next key.
  void idle(const Display& display) override;
  bool pause(const Display& display, double seconds) override;
  // Kept until the program next waits, then shown over the canvas.
  void set_entry_caret(const std::optional<EntryCaret>& caret) override;
  double now_seconds() override;
  void program_ended(const Display& display, int exit_status) override;

  // The pattern file the user opened on the page, now in the current folder,
  // if that is what ended the run.
  std::optional<std::string> take_opened_pattern();

 private:
  // Reads the key events the page has collected since the last call. A
  // pattern file opened on the page is stored and ends the run, so that the
  // program can start again with it.
  void read_page_events();
  void store_opened_pattern();
  // Picture and text as the program leaves them while it waits.
  void show_waiting(const Display& display);
  // Hands control to the browser until a key event arrives, a scripted key is
  // due or `until_s` has passed (no limit when negative).
  void wait_for_input(double until_s);

  double start_ms_;
  PageInput input_;
  // The picture and text last given to the page, so that an unchanged
  // screen is not drawn again.
  std::array<Rgb, 16> shown_palette_{};
  std::vector<std::uint8_t> shown_pixels_;
  int shown_width_px_ = 0;
  std::string shown_text_;
  std::optional<EntryCaret> caret_;
  std::optional<EntryCaret> shown_caret_;
  std::optional<std::string> opened_pattern_;
};

}  // namespace zentab
