#include "platform/shared/key_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "pattern/regular_file.h"
#include "platform/shared/message_text.h"
#include "screen/decimal_prefix.h"
#include "screen/keyboard.h"

namespace zentab {
namespace {

struct NamedKey {
  std::string_view name;
  int code;        // character code, or scan code when `scan` is set
  bool scan;
  bool modifier;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kEnter, false, false},        {"Esc", kEscape, false, false},
    {"Backspace", kBackspace, false, false}, {"Tab", kTab, false, false},
    {"Up", scan::kUp, true, false},         {"Down", scan::kDown, true, false},
    {"Left", scan::kLeft, true, false},     {"Right", scan::kRight, true, false},
    {"Home", scan::kHome, true, false},     {"End", scan::kEnd, true, false},
    {"Ins", scan::kInsert, true, false},    {"Del", scan::kDelete, true, false},
    {"PgUp", scan::kPageUp, true, false},   {"PgDn", scan::kPageDown, true, false},
    {"F1", scan::kF1 + 0, true, false},     {"F2", scan::kF1 + 1, true, false},
    {"F3", scan::kF1 + 2, true, false},     {"F4", scan::kF1 + 3, true, false},
    {"F5", scan::kF1 + 4, true, false},     {"F6", scan::kF1 + 5, true, false},
    {"F7", scan::kF1 + 6, true, false},     {"F8", scan::kF1 + 7, true, false},
    {"F9", scan::kF1 + 8, true, false},     {"F10", scan::kF1 + 9, true, false},
    {"F11", scan::kF11, true, false},       {"F12", scan::kF12, true, false},
    {"Shift", 0, false, true},              {"Ctrl", 0, false, true},
    {"Alt", 0, false, true},
};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const NamedKey* find_named_key(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (equal_ignoring_case(key.name, name)) return &key;
  }
  return nullptr;
}

std::string key_text(const NamedKey& key) {
  if (key.modifier) return {};
  if (key.scan) return scan_key(key.code);
  return std::string(1, static_cast<char>(key.code));
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<double> parse_seconds(std::string_view text) {
  const std::optional<DecimalPrefix> number = read_decimal_prefix(text);
  if (!number || number->length != text.size()) return std::nullopt;
  if (!std::isfinite(number->value) || number->value < 0) return std::nullopt;
  return number->value;
}

// Error positions are given as line and column, since longer scripts come from files.
std::string position_of(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

class ScriptParser {
 public:
  explicit ScriptParser(std::string_view text) : text_(text) {}

  KeyScriptParse parse() {
    std::size_t i = 0;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == '\n' || c == '\r') {
        ++i;
      } else if (c == '{' && i + 1 < text_.size() && text_[i + 1] == '{') {
        add_key(std::string(1, '{'));
        i += 2;
      } else if (c == '{') {
        const std::size_t close = text_.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || text_[close] != '}') {
          return fail(i, "'{' without a closing '}'");
        }
        std::string error = token(text_.substr(i + 1, close - i - 1));
        if (!error.empty()) return fail(i, error);
        i = close + 1;
      } else {
        add_key(std::string(1, c));
        ++i;
      }
    }
    return {std::move(script_), {}};
  }

 private:
  void add_key(std::string key) { script_.keys.push_back({std::move(key), clock_s_}); }

  // Handles the inside of one {...}; returns a message when it is malformed.
  std::string token(std::string_view inside) {
    const std::size_t blank = inside.find(' ');
    const std::string_view word = inside.substr(0, blank);
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view{} : trim_blanks(inside.substr(blank));
    std::string shown(1, '{');
    shown.append(inside).push_back('}');

    if (equal_ignoring_case(word, "wait")) {
      const std::optional<double> seconds = parse_seconds(argument);
      if (!seconds || !std::isfinite(clock_s_ + *seconds)) {
        return shown + ": the wait needs a number of seconds, 0 or more";
      }
      clock_s_ += *seconds;
      return {};
    }
    if (equal_ignoring_case(word, "snap")) {
      if (!is_valid_snapshot_name(argument)) {
        return shown + ": a snapshot name is made of letters, digits, '_', '-' and '.'";
      }
      script_.snaps.push_back({std::string(argument), script_.keys.size()});
      return {};
    }
    const NamedKey* key = find_named_key(word);
    if (key == nullptr) return "unknown key name " + shown;
    if (!argument.empty() || blank != std::string_view::npos) {
      return shown + ": a key name takes no argument";
    }
    add_key(key_text(*key));
    return {};
  }

  KeyScriptParse fail(std::size_t offset, const std::string& message) {
    return {std::nullopt, "key script, " + position_of(text_, offset) + ": " + message};
  }

  std::string_view text_;
  KeyScript script_;
  double clock_s_ = 0;
};

}  // namespace

KeyScriptParse parse_key_script(std::string_view text) { return ScriptParser(text).parse(); }

KeyScriptText key_script_text(std::string_view argument) {
  if (argument.empty() || argument.front() != '@') {
    if (argument.size() > kLargestKeyScript) return {std::nullopt, "--keys: the key script is larger than 4 MB"};
    return {std::string(argument), {}};
  }
  const std::string name(argument.substr(1));
  FileBytes file = read_regular_file(name, kLargestKeyScript);
  if (file.fault != FileFault::None) {
    return {std::nullopt, "--keys: the key script file " + quoted_value(name) + " " + file_fault_reason(file, "4 MB")};
  }
  return {std::move(file.bytes), {}};
}

bool is_valid_snapshot_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace zentab
