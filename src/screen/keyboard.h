#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/backend.h"
#include "screen/text_screen.h"

namespace zentab {

// Scan codes of the keys without a character code, as poll_key gives them
// after the code 0.
namespace scan {
inline constexpr int kF1 = 59;  // F1..F10 are 59..68
inline constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
inline constexpr int kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
inline constexpr int kF11 = 133, kF12 = 134;
}  // namespace scan

// A key without a character code as poll_key gives it: code 0, then the scan code.
inline std::string scan_key(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// The scan code of such a key, or nothing for a key with a character code.
inline std::optional<int> scan_code_of(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return std::nullopt;
  return static_cast<unsigned char>(key[1]);
}

inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// The keyboard side of the console: polling, line entry and the pause.
class Keyboard {
 public:
  Keyboard(Backend& backend, TextScreen& screen);

  // The oldest waiting key, or the empty text at once when none waits.
  std::string poll_key();
  // Polls until a key comes and returns it.
  std::string wait_key();
  // Writes the prompt and reads an edited line; see the entry rules.
  std::string read_line(std::string_view prompt);
  // Pauses n seconds or until a key is pressed; the key stays queued.
  void wait_seconds(int seconds);

 private:
  std::string edit_line();

  Backend& backend_;
  TextScreen& screen_;
};

}  // namespace zentab
