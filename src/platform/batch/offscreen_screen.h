#pragma once

// The program's screens drawn into memory for a batch command: the same
// display, text grid and drawing code as a window, with no window and a
// keyboard that answers the screen's one wait for a key.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/console.h"
#include "session/session_state.h"

namespace zentab {

class OneKeyBackend final : public Backend {
 public:
  explicit OneKeyBackend(std::string key) : key_(std::move(key)) {}
  void present(const Display&) override {}
  std::optional<std::string> take_key() override;
  // A second wait would have no key to end it: the screen is abandoned.
  void idle(const Display&) override { throw RunAborted{1}; }
  bool pause(const Display&, double) override { return true; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}

 private:
  std::optional<std::string> key_;
};

// A console in one display mode with the session as start-up and the display
// set-up leave it (mode entered, colours and background set).
struct OffscreenScreen {
  explicit OffscreenScreen(DisplayMode mode, std::string key = "M");

  OneKeyBackend backend;
  std::unique_ptr<Console> console;
  std::unique_ptr<SessionState> session;  // holds the pattern arrays: off the stack
};

// The text rows the screen shows, each without its trailing blanks and
// starting at `first_column`; rows with nothing on them are left out, and
// so are the screens' key prompts, which mean nothing outside a window.
std::vector<std::string> shown_lines(const Display& display, int first_column = 1);

}  // namespace zentab
