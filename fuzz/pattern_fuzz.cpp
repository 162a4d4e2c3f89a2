// Feeds arbitrary bytes to the pattern loader and the catalog reader, as the
// contents of a pattern file and of "TEMP.DAT". A second load of the input's
// tail over the first one exercises the slots an earlier load leaves behind.
// Slots are reached with at(), so any index outside the arrays aborts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "pattern/catalog_reader.h"
#include "pattern/file_line_reader.h"
#include "pattern/pattern_loader.h"
#include "screen/text_ops.h"

namespace {

using namespace zentab;

void check(bool condition) {
  if (!condition) std::abort();
}

bool same_pattern(const PatternData& a, const PatternData& b) {
  return a.model_text == b.model_text && a.frequency_mhz == b.frequency_mhz &&
         a.reference_level == b.reference_level && a.gain_dbd == b.gain_dbd &&
         a.description_text == b.description_text && a.plane == b.plane && a.angles == b.angles &&
         a.levels == b.levels && a.last_index == b.last_index;
}

void load_and_check(std::string_view bytes, PatternData& pattern) {
  const PatternData before = pattern;
  std::stringbuf buffer{std::string(bytes), std::ios::in};
  LineReader lines(buffer);
  const LoadOutcome outcome = load_pattern_lines(lines, pattern);
  if (outcome != LoadOutcome::Usable) {
    check(same_pattern(pattern, before));
    return;
  }
  check(pattern.last_index >= 0 && pattern.last_index < kPatternSlots);
  check(pattern.angles.at(pattern.last_index) == 360);
  for (float level : pattern.levels) check(level >= 0 && level <= kLowestLevelDb);
}

void read_catalog_and_check(std::string_view bytes, CatalogList& catalog) {
  std::stringbuf buffer{std::string(bytes), std::ios::in};
  LineReader lines(buffer);
  read_catalog_lines(lines, catalog);
  check(catalog.count() >= 0 && catalog.count() <= kCatalogSlots);
  for (int slot = 1; slot <= catalog.count(); ++slot) {
    check(take_right(catalog.entries.at(slot), 3) == kCatalogFrequency);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  PatternData pattern;
  load_and_check(bytes, pattern);
  load_and_check(bytes.substr(size / 2), pattern);

  CatalogList catalog;
  read_catalog_and_check(bytes, catalog);
  read_catalog_and_check(bytes.substr(size / 2), catalog);
  return 0;
}
