#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/page_input.h"
#include "screen/backend.h"
#include "screen/display.h"

namespace zentab {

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

 private:
  // Reads the key events the page has collected since the last call.
  void read_page_events();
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
};

}  // namespace zentab
