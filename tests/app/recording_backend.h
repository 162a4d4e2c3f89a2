#pragma once

// A backend for tests of the shell: keys with arrival times on a virtual
// clock, and a record of every pause with the screen as it stood then.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/display.h"

namespace zentab::testing {

struct TimedKey {
  double at_s = 0;
  std::string text;  // empty: a modifier pressed alone
};

struct PauseRecord {
  double started_s = 0;
  double ended_s = 0;
  std::string row_text;  // the cursor's row when the pause began
};

class RecordingBackend : public Backend {
 public:
  explicit RecordingBackend(std::vector<TimedKey> keys, int watched_row)
      : keys_(std::move(keys)), watched_row_(watched_row) {}

  void present(const Display&) override {}

  std::optional<std::string> take_key() override {
    while (next_ < keys_.size() && keys_[next_].at_s <= now_) {
      const TimedKey& key = keys_[next_++];
      if (!key.text.empty()) return key.text;
    }
    return std::nullopt;
  }

  void idle(const Display&) override {
    if (next_ >= keys_.size()) throw RunAborted{3};
    if (keys_[next_].at_s > now_) now_ = keys_[next_].at_s;
  }

  bool pause(const Display& display, double seconds) override {
    PauseRecord record{now_, now_, row_of(display, watched_row_)};
    bool ended_by_key = false;
    // Keys that arrived before the pause began do not end it.
    for (std::size_t i = next_; i < keys_.size(); ++i) {
      if (keys_[i].at_s > now_ && keys_[i].at_s <= now_ + seconds) {
        now_ = keys_[i].at_s;
        ended_by_key = true;
        break;
      }
    }
    if (!ended_by_key) now_ += seconds;
    record.ended_s = now_;
    pauses.push_back(record);
    return ended_by_key;
  }

  double now_seconds() override { return now_; }

  void program_ended(const Display& display, int exit_status) override {
    ended_status = exit_status;
    ended_mode = display.mode().mode;
  }

  static std::string row_of(const Display& display, int row) {
    std::string text;
    for (int column = 1; column <= display.mode().columns; ++column) {
      const TextCell& cell = display.cell(row, column);
      text += cell.written ? static_cast<char>(cell.code) : ' ';
    }
    return text;
  }

  std::vector<PauseRecord> pauses;
  std::optional<int> ended_status;
  std::optional<DisplayMode> ended_mode;

 private:
  std::vector<TimedKey> keys_;
  std::size_t next_ = 0;
  double now_ = 0;
  int watched_row_;
};

}  // namespace zentab::testing
