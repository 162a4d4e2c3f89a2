#include "screen/turtle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>

#include "screen/graphics_surface.h"

namespace zentab {

namespace {

// The addresses turtle_reference has handed out, most recent last. A few
// dozen are plenty: the program refers to one variable at a time.
class ReferenceRegistry {
 public:
  void add(std::uintptr_t address) {
    std::lock_guard lock(mutex_);
    if (std::find(addresses_.begin(), addresses_.begin() + static_cast<std::ptrdiff_t>(count_), address) !=
        addresses_.begin() + static_cast<std::ptrdiff_t>(count_))
      return;
    if (count_ < addresses_.size()) {
      addresses_[count_++] = address;
    } else {
      addresses_[next_] = address;
      next_ = (next_ + 1) % addresses_.size();
    }
  }

  bool contains(std::uintptr_t address) const {
    std::lock_guard lock(mutex_);
    return std::find(addresses_.begin(), addresses_.begin() + static_cast<std::ptrdiff_t>(count_), address) !=
           addresses_.begin() + static_cast<std::ptrdiff_t>(count_);
  }

 private:
  mutable std::mutex mutex_;
  std::array<std::uintptr_t, 64> addresses_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

ReferenceRegistry& registry() {
  static ReferenceRegistry instance;
  return instance;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<TurtleCommand> run() {
    std::vector<TurtleCommand> commands;
    while (skip_blanks(), at_ < text_.size()) {
      const char letter = upper(text_[at_++]);
      if (letter == 'R') {
        if (auto n = number()) commands.push_back({TurtleCommand::Kind::Right, *n});
      } else if (letter == 'T') {
        skip_blanks();
        if (at_ < text_.size() && upper(text_[at_]) == 'A') {
          ++at_;
          if (auto n = number(); n && *n >= -360 && *n <= 360) commands.push_back({TurtleCommand::Kind::Turn, *n});
        }
      }
      // Anything else is not a command of this language and is passed over.
    }
    return commands;
  }

 private:
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  std::optional<double> number() {
    skip_blanks();
    if (at_ >= text_.size()) return std::nullopt;
    if (text_[at_] == '=') {
      ++at_;
      return reference();
    }
    bool negative = false;
    if (text_[at_] == '+' || text_[at_] == '-') negative = text_[at_++] == '-';
    int digits = 0;
    double value = 0;
    while (digits < 5 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return negative ? -value : value;
  }

  std::optional<double> reference() {
    if (at_ >= text_.size() || text_[at_] != kTurtleSingleType) return std::nullopt;
    ++at_;
    std::uintptr_t address = 0;
    int digits = 0;
    while (digits < 16 && at_ < text_.size() && hex_value(text_[at_]) >= 0) {
      address = (address << 4) | static_cast<std::uintptr_t>(hex_value(text_[at_++]));
      ++digits;
    }
    if (digits != 16 || address == 0 || !registry().contains(address)) return std::nullopt;
    const float value = *reinterpret_cast<const float*>(address);
    if (!std::isfinite(value)) return std::nullopt;
    return std::round(static_cast<double>(value));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<TurtleCommand> parse_turtle_commands(std::string_view commands) { return Parser(commands).run(); }

std::string turtle_reference(const float& variable) {
  const auto address = reinterpret_cast<std::uintptr_t>(&variable);
  registry().add(address);
  std::string text(1, kTurtleSingleType);
  for (int shift = 60; shift >= 0; shift -= 4) text += kHexDigits[(static_cast<std::uint64_t>(address) >> shift) & 15];
  return text;
}

}  // namespace zentab
