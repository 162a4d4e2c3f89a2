#pragma once

// The scripted backend for tests that drive the core directly: keys arrive at
// given times on a virtual clock. Polling with no key waiting advances the clock to the next
// arrival; waiting when the script has nothing more throws RunAborted, so a
// test that waits for a key it never scripted fails instead of hanging.
// Named shots of the text grid are taken the first time the program reads
// the keyboard with every key scheduled before them consumed.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "screen/text_dump.h"

namespace zentab::testing {

// The text grid as it stood at one moment: the character and colour of every cell.
struct GridShot {
  std::vector<std::string> text;     // one string of all columns per row
  std::vector<std::string> colours;  // hex digit of each written cell's colour, '.' where none

  static GridShot of(const Display& display) { return {snapshot_text(display), snapshot_colours(display)}; }

  // Rows and columns from 1.
  const std::string& row(int r) const { return text.at(static_cast<std::size_t>(r - 1)); }
  char colour_at(int r, int c) const { return colours.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1)); }
  int rows() const { return static_cast<int>(text.size()); }
};

// One pause of the run, as the program asked for it.
struct PauseRecord {
  double started_s = 0;
  double ended_s = 0;
  bool ended_by_key = false;
};

class FakeBackend : public Backend {
 public:
  static constexpr int kScriptEnded = 99;

  // Schedules a key (poll_key form) to arrive at `at_s` seconds. An empty
  // key stands for a press of Shift, Ctrl or Alt alone: it ends a pause but
  // queues nothing.
  void key_at(double at_s, std::string key) {
    if (!key.empty()) ++keys_scheduled_;
    const Event event{at_s, std::move(key)};
    const auto later = std::upper_bound(script_.begin(), script_.end(), event,
                                        [](const Event& a, const Event& b) { return a.at_s < b.at_s; });
    script_.insert(later, event);
  }

  // Schedules keys to arrive now, one after the other, in this order.
  void type(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) key_at(clock_s_, key);
  }
  // Schedules each character of `text` as a key arriving now.
  void type_text(const std::string& text) {
    for (char c : text) key_at(clock_s_, std::string(1, c));
  }

  // The same, chained: each character of `text` is one key ("\r" is Enter).
  FakeBackend& keys(std::string_view text) {
    type_text(std::string(text));
    return *this;
  }
  // One key in poll_key form, e.g. scan_key(scan::kF1).
  FakeBackend& key(std::string key_text) {
    type({std::move(key_text)});
    return *this;
  }
  // An answer to a line prompt: the text, then Enter.
  FakeBackend& answer(std::string_view text) {
    keys(text);
    return keys("\r");
  }
  // A shot of the text grid, taken once every key scheduled so far is consumed.
  FakeBackend& snap(std::string name) {
    snaps_.push_back({keys_scheduled_, std::move(name)});
    return *this;
  }
  const GridShot& shot(const std::string& name) const {
    const auto found = shots_.find(name);
    if (found == shots_.end()) throw std::out_of_range("no snapshot '" + name + "' was taken");
    return found->second;
  }
  bool all_keys_taken() {
    deliver();
    return script_.empty() && queue_.empty();
  }

  std::size_t keys_waiting() {
    deliver();
    return queue_.size();
  }
  double clock_s() const { return clock_s_; }
  int presents() const { return presents_; }
  int idle_calls() const { return idle_calls_; }

  void present(const Display&) override { ++presents_; }

  void reading_key(const Display& display) override {
    while (!snaps_.empty() && snaps_.front().keys_before <= keys_taken_) {
      shots_.insert_or_assign(snaps_.front().name, GridShot::of(display));
      snaps_.pop_front();
    }
  }

  std::optional<std::string> take_key() override {
    deliver();
    if (queue_.empty()) return std::nullopt;
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    ++keys_taken_;
    return key;
  }

  void idle(const Display& display) override {
    ++idle_calls_;
    present(display);
    deliver();
    if (!queue_.empty()) return;
    if (script_.empty()) throw RunAborted{kScriptEnded};
    clock_s_ = std::max(clock_s_ + kIdleStep, script_.front().at_s);
    deliver();
  }

  bool pause(const Display& display, double seconds) override {
    if (on_pause) on_pause(display);
    pauses_.push_back({clock_s_, clock_s_, false});
    const bool ended_by_key = wait_out_pause(display, seconds);
    pauses_.back().ended_s = clock_s_;
    pauses_.back().ended_by_key = ended_by_key;
    return ended_by_key;
  }

  double now_seconds() override { return clock_s_; }

  // Every caret the keyboard reported, in order; consecutive repeats are kept once.
  void set_entry_caret(const std::optional<EntryCaret>& caret) override {
    if (carets_.empty() || carets_.back() != caret) carets_.push_back(caret);
  }
  const std::vector<std::optional<EntryCaret>>& carets() const { return carets_; }

  void program_ended(const Display& display, int exit_status) override {
    ended_status_ = exit_status;
    ended_mode_ = display.mode().mode;
  }
  std::optional<int> ended_status() const { return ended_status_; }
  std::optional<DisplayMode> ended_mode() const { return ended_mode_; }
  const std::vector<PauseRecord>& pauses() const { return pauses_; }

  // Called with the screen as it stands when a pause begins.
  std::function<void(const Display&)> on_pause;

 private:
  static constexpr double kIdleStep = 0.01;

  bool wait_out_pause(const Display& display, double seconds) {
    present(display);
    // Whatever has arrived by now was waiting before the pause began.
    deliver();
    const double deadline = seconds > 0 ? clock_s_ + seconds : std::numeric_limits<double>::infinity();
    if (!script_.empty() && script_.front().at_s <= deadline) {
      clock_s_ = std::max(clock_s_, script_.front().at_s);
      deliver();
      return true;
    }
    if (seconds <= 0) throw RunAborted{kScriptEnded};
    clock_s_ = deadline;
    return false;
  }

  struct Event {
    double at_s;
    std::string key;
  };

  void deliver() {
    while (!script_.empty() && script_.front().at_s <= clock_s_) {
      if (!script_.front().key.empty()) queue_.push_back(std::move(script_.front().key));
      script_.pop_front();
    }
  }

  std::deque<Event> script_;
  std::deque<std::string> queue_;
  double clock_s_ = 0;
  int presents_ = 0;
  int idle_calls_ = 0;
  std::optional<int> ended_status_;
  std::optional<DisplayMode> ended_mode_;
  std::vector<PauseRecord> pauses_;
  std::vector<std::optional<EntryCaret>> carets_;

  struct Snap {
    std::size_t keys_before;
    std::string name;
  };
  std::deque<Snap> snaps_;
  std::map<std::string, GridShot> shots_;
  std::size_t keys_scheduled_ = 0;
  std::size_t keys_taken_ = 0;
};

}  // namespace zentab::testing
