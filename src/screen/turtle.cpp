#include "screen/turtle.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "screen/graphics_surface.h"

namespace zentab {

namespace {

class Parser {
 public:
  Parser(std::string_view text, const TurtleVariables& variables) : text_(text), variables_(variables) {}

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
    if (text_.size() - at_ < kTurtleReferenceLength || text_[at_] != kTurtleSingleType) return std::nullopt;
    const std::size_t slot = static_cast<unsigned char>(text_[at_ + 1]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(text_[at_ + 2])) << 8;
    at_ += kTurtleReferenceLength;
    const std::optional<float> value = variables_.value(slot);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return std::round(static_cast<double>(*value));
  }

  std::string_view text_;
  const TurtleVariables& variables_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<TurtleCommand> parse_turtle_commands(std::string_view commands, const TurtleVariables& variables) {
  return Parser(commands, variables).run();
}

std::string TurtleVariables::reference_to(const float& variable) {
  auto slot = std::find(slots_.begin(), slots_.end(), &variable);
  if (slot == slots_.end()) {
    if (slots_.size() < kSlots) {
      slot = slots_.insert(slots_.end(), &variable);
    } else {
      slot = slots_.begin() + static_cast<std::ptrdiff_t>(oldest_);
      *slot = &variable;
      oldest_ = (oldest_ + 1) % kSlots;
    }
  }
  const auto index = static_cast<std::size_t>(slot - slots_.begin());
  std::string text(1, kTurtleSingleType);
  text += static_cast<char>(index & 0xFF);
  text += static_cast<char>(index >> 8);
  return text;
}

std::optional<float> TurtleVariables::value(std::size_t slot) const {
  if (slot >= slots_.size()) return std::nullopt;
  return *slots_[slot];
}

}  // namespace zentab
