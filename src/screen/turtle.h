#pragma once

// The turtle command language, as far as the plot needs it:
//
//   TA n   sets the turn angle to n degrees (-360 to 360), counterclockwise
//   R n    draws n pixels to the right, turned by the turn angle
//
// A number n is an optional "+" or "-" and up to five decimal digits, or "="
// followed by a variable reference made by turtle_reference. Blanks are
// skipped anywhere; letters may be of either case.
//
// A variable reference is three bytes: the type byte 0x04 (single precision)
// and the variable's slot in a TurtleVariables table, low byte first. The
// value is read when the commands run, rounded to the nearest whole number.
// Only slots of the table are ever read, so a damaged or invented command
// string cannot make the interpreter read arbitrary memory; the variable
// itself must still be alive when the commands run, as with any reference.
//
// Input the language does not know never stops the interpreter: unknown
// characters are skipped one by one, a command without a valid number is
// ignored, and so is a turn angle outside -360 to 360.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

struct TurtleCommand {
  enum class Kind { Turn, Right };
  Kind kind = Kind::Right;
  double value = 0;  // degrees for Turn, pixels for Right; a whole number
  friend bool operator==(const TurtleCommand&, const TurtleCommand&) = default;
};

inline constexpr char kTurtleSingleType = 0x04;
inline constexpr std::size_t kTurtleReferenceLength = 3;

// The variables that turtle commands refer to. A slot is reused when the same
// variable is referred to again; a full table reuses its oldest slot.
class TurtleVariables {
 public:
  static constexpr std::size_t kSlots = 64;

  // The reference that stands for the variable after "=" in a command.
  std::string reference_to(const float& variable);
  // The variable's value now, or nothing for a slot not in use.
  std::optional<float> value(std::size_t slot) const;

 private:
  std::vector<const float*> slots_;
  std::size_t oldest_ = 0;
};

// Reads the commands, resolving variable references now.
std::vector<TurtleCommand> parse_turtle_commands(std::string_view commands, const TurtleVariables& variables);

}  // namespace zentab
