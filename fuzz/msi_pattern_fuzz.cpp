// Feeds arbitrary bytes to the reader of the shared plain-text pattern
// format, and every pattern it accepts to the conversion for the plot and to
// the measurements. Whatever the input, an accepted pattern must become a
// closed trace within the arrays, with levels from 0 to 40 and finite
// measures.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pattern/msi_pattern.h"
#include "pattern/pattern_loader.h"

namespace {

using namespace zentab;

void check(bool condition) {
  if (!condition) std::abort();
}

void check_trace(const PatternData& data) {
  check(data.last_index >= 1 && data.last_index < kPatternSlots);
  check(data.angles.at(static_cast<std::size_t>(data.last_index)) == 360);
  for (int slot = 0; slot <= data.last_index; ++slot) {
    const float level = data.levels.at(static_cast<std::size_t>(slot));
    check(level >= 0 && level <= kLowestLevelDb);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const MsiRead read = read_msi_text(bytes);
  if (!read.pattern) {
    check(!read.error.empty());
    return 0;
  }
  check_trace(msi_pattern_data(*read.pattern, PatternPlane::Vertical));
  check_trace(msi_pattern_data(*read.pattern, PatternPlane::Horizontal));
  const MsiMeasures measures = measure_msi_pattern(*read.pattern);
  check(std::isfinite(measures.tilt_deg));
  if (measures.beamwidth_deg) check(std::isfinite(*measures.beamwidth_deg) && *measures.beamwidth_deg >= 0);
  return 0;
}
