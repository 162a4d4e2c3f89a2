#pragma once

// A scripted keyboard for driving the coverage screens directly: keys are
// taken in order, a snapshot of the text grid is taken when the program next
// waits for a key with every earlier key consumed, and waiting once the
// script is used up throws RunAborted, so a screen that wants one key more
// than the test gave ends the test instead of hanging it.

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/display.h"

namespace zentab::testing {

inline constexpr int kKeysRanOut = 3;

// The text grid as it stood at one moment: the character and colour of every cell.
struct GridShot {
  std::vector<std::string> text;     // one string of all columns per row
  std::vector<std::string> colours;  // hex digit of each written cell's colour, '.' where none

  static GridShot of(const Display& display) {
    GridShot shot;
    const ModeInfo& mode = display.mode();
    for (int row = 1; row <= mode.rows; ++row) {
      std::string text_row;
      std::string colour_row;
      for (int column = 1; column <= mode.columns; ++column) {
        const TextCell& cell = display.cell(row, column);
        text_row += cell.written ? static_cast<char>(cell.code) : ' ';
        colour_row += cell.written ? "0123456789abcdef"[cell.colour & 15] : '.';
      }
      shot.text.push_back(text_row);
      shot.colours.push_back(colour_row);
    }
    return shot;
  }

  // Rows and columns from 1.
  const std::string& row(int r) const { return text.at(static_cast<std::size_t>(r - 1)); }
  char colour_at(int r, int c) const { return colours.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1)); }
  int rows() const { return static_cast<int>(text.size()); }
};

class ScriptedKeys : public Backend {
 public:
  // Each character of `text` is one key ("\r" is Enter, "\x1b" Escape).
  ScriptedKeys& keys(std::string_view text) {
    for (char c : text) steps_.push_back({std::string(1, c), {}});
    return *this;
  }
  // One key given in poll_key form, e.g. code 0 and a scan code.
  ScriptedKeys& key(std::string key_text) {
    steps_.push_back({std::move(key_text), {}});
    return *this;
  }
  // An answer to a line prompt: the text, then Enter.
  ScriptedKeys& answer(std::string_view text) {
    keys(text);
    return keys("\r");
  }
  ScriptedKeys& snap(std::string name) {
    steps_.push_back({{}, std::move(name)});
    return *this;
  }

  const GridShot& shot(const std::string& name) const {
    const auto found = shots_.find(name);
    if (found == shots_.end()) throw std::out_of_range("no snapshot '" + name + "' was taken");
    return found->second;
  }
  bool all_keys_taken() const { return steps_.empty(); }

  void present(const Display&) override {}

  std::optional<std::string> take_key() override {
    if (steps_.empty() || !steps_.front().snapshot.empty()) return std::nullopt;
    std::string key_text = std::move(steps_.front().key);
    steps_.pop_front();
    return key_text;
  }

  void idle(const Display& display) override {
    if (steps_.empty()) throw RunAborted{kKeysRanOut};
    while (!steps_.empty() && !steps_.front().snapshot.empty()) {
      shots_.insert_or_assign(steps_.front().snapshot, GridShot::of(display));
      steps_.pop_front();
    }
  }

  // No coverage screen pauses; a pause ends at once without a key.
  bool pause(const Display&, double) override { return false; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}

 private:
  struct Step {
    std::string key;       // empty for a snapshot
    std::string snapshot;  // empty for a key
  };
  std::deque<Step> steps_;
  std::map<std::string, GridShot> shots_;
};

}  // namespace zentab::testing
