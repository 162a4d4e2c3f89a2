#pragma once

// The names the shared plain-text format's reader had before the makers'
// formats were read by one set of readers: kept so that callers written for
// .msi and .pln files go on working. New code uses pattern/maker_pattern.h.

#include <filesystem>

#include "pattern/formats/msi_reader.h"
#include "pattern/maker_pattern.h"

namespace zentab {

using MsiSample = MakerSample;
using MsiPattern = MakerPattern;
using MsiRead = MakerRead;
using MsiMeasures = MakerMeasures;
inline constexpr std::size_t kLargestMsiFile = kLargestMakerFile;

inline MsiRead read_msi_file(const std::filesystem::path& path) { return read_maker_pattern_file(path); }
inline bool is_msi_file_name(const std::filesystem::path& path) { return maker_format_of(path) == MakerFormat::Msi; }
inline PatternData msi_pattern_data(const MsiPattern& pattern, PatternPlane plane) {
  return maker_pattern_data(pattern, plane);
}
inline MsiMeasures measure_msi_pattern(const MsiPattern& pattern) { return measure_maker_pattern(pattern); }

}  // namespace zentab
