#include "platform/web/page_input.h"

#include <array>
#include <utility>

#include "screen/keyboard.h"

namespace zentab {
namespace {

struct NamedPageKey {
  std::string_view name;  // KeyboardEvent.key
  int code;               // character code, or scan code when `scan` is set
  bool scan;
};

constexpr std::array<NamedPageKey, 16> kNamedKeys{{
    {"Enter", kEnter, false},         {"Escape", kEscape, false},
    {"Backspace", kBackspace, false}, {"Tab", kTab, false},
    {"ArrowUp", scan::kUp, true},     {"ArrowDown", scan::kDown, true},
    {"ArrowLeft", scan::kLeft, true}, {"ArrowRight", scan::kRight, true},
    {"Home", scan::kHome, true},      {"End", scan::kEnd, true},
    {"PageUp", scan::kPageUp, true},  {"PageDown", scan::kPageDown, true},
    {"Insert", scan::kInsert, true},  {"Delete", scan::kDelete, true},
    // Older names some browsers still send.
    {"Esc", kEscape, false},          {"Del", scan::kDelete, true},
}};

// F1 to F12, by the number in their name.
std::optional<std::string> function_key(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key.front() != 'F') return std::nullopt;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number >= 1 && number <= 10) return scan_key(scan::kF1 + number - 1);
  if (number == 11) return scan_key(scan::kF11);
  if (number == 12) return scan_key(scan::kF12);
  return std::nullopt;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> page_key_text(std::string_view key, bool ctrl, bool alt) {
  for (const NamedPageKey& named : kNamedKeys) {
    if (named.name != key) continue;
    return named.scan ? scan_key(named.code) : std::string(1, static_cast<char>(named.code));
  }
  if (std::optional<std::string> f_key = function_key(key)) return f_key;
  // Multi-character names are keys without a code here (Shift, Dead, F13, ...);
  // a character outside ASCII arrives as several bytes and has no code either.
  if (key.size() != 1) return std::nullopt;
  const char c = key.front();
  // Ctrl with a letter gives the control code, as on the PC. Ctrl with Alt is
  // how some keyboards type their third-level characters, so that keeps the character.
  if (ctrl && !alt) {
    if (!is_letter(c)) return std::nullopt;
    return std::string(1, static_cast<char>((c | 0x20) - 'a' + 1));
  }
  const auto code = static_cast<unsigned char>(c);
  if (code < 32 || code >= 127) return std::nullopt;
  return std::string(1, c);
}

PageInput::PageInput(KeyScript script, double start_s) : script_(std::move(script)), start_s_(start_s) {}

void PageInput::press(std::string_view key, bool ctrl, bool alt, double now_s) {
  // Scripted keys due by now came first.
  admit_script_keys(now_s);
  ++presses_;
  if (std::optional<std::string> text = page_key_text(key, ctrl, alt)) queue_.push_back(std::move(*text));
}

std::optional<std::string> PageInput::take(double now_s) {
  admit_script_keys(now_s);
  if (queue_.empty()) return std::nullopt;
  std::string key = std::move(queue_.front());
  queue_.pop_front();
  return key;
}

std::uint64_t PageInput::presses(double now_s) {
  admit_script_keys(now_s);
  return presses_;
}

std::optional<double> PageInput::next_script_arrival_s() const {
  if (next_script_key_ == script_.keys.size()) return std::nullopt;
  return start_s_ + script_.keys[next_script_key_].arrival_s;
}

void PageInput::admit_script_keys(double now_s) {
  while (next_script_key_ < script_.keys.size() &&
         start_s_ + script_.keys[next_script_key_].arrival_s <= now_s) {
    const ScriptKey& key = script_.keys[next_script_key_++];
    ++presses_;
    // A modifier ends a pause but queues nothing.
    if (!key.is_modifier()) queue_.push_back(key.key);
  }
}

}  // namespace zentab
