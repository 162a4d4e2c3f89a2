#pragma once

// The keyboard of the browser page, kept apart from the browser so that it
// can be tested natively: the page's key events and the keys of a ?keys=
// script, merged into one queue in poll_key form, with a count of presses
// (modifiers included) that tells a pause whether a key came during it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shared/key_script.h"

namespace zentab {

// The poll_key form of a key event of the page, named as KeyboardEvent.key
// names it: the same texts the window gives for the same keys. Nothing for a
// key the program has no code for (modifiers alone, dead keys, non-ASCII).
std::optional<std::string> page_key_text(std::string_view key, bool ctrl, bool alt);

class PageInput {
 public:
  // The script's keys arrive at `start_s` plus their arrival times.
  PageInput(KeyScript script, double start_s);

  // A key went down on the page at `now_s`.
  void press(std::string_view key, bool ctrl, bool alt, double now_s);

  // The oldest key that has arrived by `now_s`.
  std::optional<std::string> take(double now_s);

  // Presses, modifiers included, that have arrived by `now_s`.
  std::uint64_t presses(double now_s);

  // When the next scripted key arrives, if any is still to come.
  std::optional<double> next_script_arrival_s() const;

 private:
  void admit_script_keys(double now_s);

  KeyScript script_;
  double start_s_;
  std::size_t next_script_key_ = 0;
  std::deque<std::string> queue_;
  std::uint64_t presses_ = 0;
};

}  // namespace zentab
