#pragma once

// The key script of a headless run: what is typed, when, and where the screen
// is to be recorded. Characters stand for their keys, {Name} names a key
// without a printable character, {wait S} delays the keys after it by S
// virtual seconds, {snap NAME} asks for a snapshot, and {{ is a literal {.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

// One key press. `key` is in poll_key form (one character, or code 0 and the
// scan code); it is empty for a modifier pressed alone, which ends a pause
// but queues nothing.
struct ScriptKey {
  std::string key;
  double arrival_s = 0;
  bool is_modifier() const { return key.empty(); }
  friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};

// A snapshot to take the first time the program reads the keyboard for a
// key once the first `keys_before` keys of the script have been consumed,
// whether or not later keys are already waiting.
struct ScriptSnap {
  std::string name;
  std::size_t keys_before = 0;
  friend bool operator==(const ScriptSnap&, const ScriptSnap&) = default;
};

struct KeyScript {
  std::vector<ScriptKey> keys;   // in arrival order
  std::vector<ScriptSnap> snaps; // in script order
  friend bool operator==(const KeyScript&, const KeyScript&) = default;
};

// Either a script or the reason it was refused.
struct KeyScriptParse {
  std::optional<KeyScript> script;
  std::string error;
};

KeyScriptParse parse_key_script(std::string_view text);

// No script a person writes comes near this size; beyond it a script is
// refused rather than read without end.
inline constexpr std::size_t kLargestKeyScript = std::size_t{4} << 20;

// The script text a --keys value stands for, or why there is none.
struct KeyScriptText {
  std::optional<std::string> text;
  std::string error;  // for the user, naming the option and the file
};

// The value itself, or with a leading @ the contents of the file it names,
// which must be a regular file of at most kLargestKeyScript bytes.
KeyScriptText key_script_text(std::string_view argument);

// Whether a snapshot name is safe to use as a file name stem in the
// snapshot directory (no paths, no hidden files).
bool is_valid_snapshot_name(std::string_view name);

}  // namespace zentab
