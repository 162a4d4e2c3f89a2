#pragma once

#include <array>
#include <string>

namespace zentab {

// Slots 0..3000: 3000 samples and the closing sample after them.
inline constexpr int kPatternSlots = 3001;

// One slot of the two parallel arrays.
struct PatternSample {
  float angle_deg = 0;
  float level_db = 0;
  friend bool operator==(const PatternSample&, const PatternSample&) = default;
};

// The loaded pattern. The arrays are never cleared between loads: a load
// overwrites only the slots it reads and the closing slot.
struct PatternData {
  std::string model_text;
  float frequency_mhz = 0;
  float frequency_max_mhz = 0;  // the high end of a maker's range; 0 for one frequency
  float reference_level = 0;
  float gain_dbd = 0;
  std::string description_text;
  std::string plane;
  std::array<float, kPatternSlots> angles{};
  std::array<float, kPatternSlots> levels{};
  int last_index = 0;

  PatternSample sample(int slot) const { return {angles.at(slot), levels.at(slot)}; }
};

// One retained line of the catalog file, used unchanged as a file name.
using CatalogEntry = std::string;

// The retained catalog lines in slots 1..100, kept between visits.
inline constexpr int kCatalogSlots = 100;
struct CatalogList {
  std::array<CatalogEntry, kCatalogSlots + 1> entries;  // slot 0 unused
  int next_free_slot = 0;  // 0 until the catalog file has been opened once
  int count() const { return next_free_slot - 1; }
};

}  // namespace zentab
