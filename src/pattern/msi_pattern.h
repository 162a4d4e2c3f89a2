#pragma once

// The plain-text antenna pattern format that planning tools share (files
// ending .msi or .pln): keyword lines such as NAME, MAKE, FREQUENCY, GAIN and
// TILT, then a block "HORIZONTAL n" and a block "VERTICAL n" of n lines
// "angle loss". Losses are dB below the pattern's maximum. Vertical angles
// start at the horizon and grow below it; horizontal angles start at the
// boresight and grow clockwise.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/pattern_data.h"

namespace zentab {

// Files larger than this are refused before they are read; a pattern of two
// blocks of 360 lines is some 10 kB.
inline constexpr std::size_t kLargestMsiFile = std::size_t{1} << 20;

// A dBi gain is this much above the same gain in dBd.
inline constexpr float kDbiOverDbd = 2.15f;

struct MsiSample {
  float angle_deg = 0;
  float loss_db = 0;  // the magnitude, whatever sign the file wrote
};

struct MsiPattern {
  std::string name;
  std::string make;
  std::string comment;
  std::string polarization;
  std::optional<float> frequency_mhz;
  std::optional<float> gain_dbd;  // a dBi gain converted
  std::optional<float> h_width_deg;
  std::optional<float> v_width_deg;
  std::optional<float> front_to_back_db;
  std::optional<float> tilt_deg;  // as the file writes it: positive = down
  std::vector<std::pair<std::string, std::string>> other_keywords;  // kept, not used
  std::vector<MsiSample> horizontal;
  std::vector<MsiSample> vertical;
};

struct MsiRead {
  std::optional<MsiPattern> pattern;
  int line = 0;       // where the fault lies, 0 for the file as a whole
  std::string error;  // "the VERTICAL block has 3 of its 360 lines"
};

// Reads the format from text; blanks or tabs separate fields, lines end in
// CR LF or LF, blank lines may stand between blocks.
MsiRead read_msi_text(std::string_view text);

// The same for a file; files over kLargestMsiFile and binary files are
// refused without being parsed.
MsiRead read_msi_file(const std::filesystem::path& path);

// Whether the name ends in .msi or .pln, in any case.
bool is_msi_file_name(const std::filesystem::path& path);

enum class PatternPlane { Vertical, Horizontal };

// The chosen block as the plot and the loader's PatternData hold a pattern:
// levels clipped at 40 dB, the trace closed at 360 degrees with the level of
// the first sample, the header fields from the keywords.
PatternData msi_pattern_data(const MsiPattern& pattern, PatternPlane plane);

// What the file measures. The tilt is the file's TILT when it gives one,
// else the angle of least loss of the vertical block, refined between its
// neighbours; both in the program's sign (negative = down). The beamwidth is
// the -3 dB width of the vertical block around its strongest sample.
struct MsiMeasures {
  float tilt_deg = 0;
  std::optional<float> beamwidth_deg;
  std::optional<float> front_to_back_db;  // horizontal block: loss at 180 less loss at 0
};
MsiMeasures measure_msi_pattern(const MsiPattern& pattern);

}  // namespace zentab
