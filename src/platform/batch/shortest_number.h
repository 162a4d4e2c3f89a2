#pragma once

// Numbers for data files: the fewest decimal digits that read back as the
// same single-precision value ("0.93083", "44.72136", "-0", "9999").

#include <string>

namespace zentab {

std::string shortest_text(float value);

// The same text found with printf and strtof, for a library that lacks the
// floating-point std::to_chars (the WebAssembly toolchain's): the fewest
// significant digits that read back, written in fixed notation unless the
// exponent form is shorter, as std::to_chars chooses.
std::string shortest_text_by_printf(float value);

}  // namespace zentab

#include <array>
#include <cstdint>

namespace zentab {

// The shortest texts of values that recur row after row in a table of sites
// (the heights, beamwidths and tilts given, and what depends on the HAAT
// alone), each worked out once while it stays in the cache.
class ShortestTextCache {
 public:
  void append(std::string& out, float value);

 private:
  struct Entry {
    std::uint32_t bits = 0;
    std::uint8_t length = 0;  // 0: empty
    char text[19] = {};
  };
  std::array<Entry, 16384> entries_{};
};

}  // namespace zentab
