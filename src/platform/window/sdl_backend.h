#pragma once

#include <memory>
#include <optional>
#include <string>

#include "screen/backend.h"

namespace zentab {

// Runs the program in a resizable window that shows the current mode at a
// 4:3 aspect ratio, letterboxed, and turns key presses into poll_key form.
// Alt+Enter toggles fullscreen; while a line is edited a blinking caret marks
// the entry over the picture. Closing the window ends the run with status 0.
// SDL stays inside the .cpp.
class SdlBackend final : public Backend {
 public:
  // Opens the window; throws std::runtime_error when that is not possible,
  // with a message that says so plainly when there is no display at all.
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void present(const Display& display) override;
  std::optional<std::string> take_key() override;
  // Sleeps until the window system has an event (or the caret is due to
  // blink), and keeps the picture current.
  void idle(const Display& display) override;
  bool pause(const Display& display, double seconds) override;
  void set_entry_caret(const std::optional<EntryCaret>& caret) override;
  double now_seconds() override;
  void program_ended(const Display& display, int exit_status) override;

 private:
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace zentab
