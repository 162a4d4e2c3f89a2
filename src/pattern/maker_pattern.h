#pragma once

// Antenna patterns in the formats that makers publish: the plain-text format
// that planning tools share (.msi, .pln) and the NSMA/TIA antenna data
// format (.adf, .nsm). Each format has its own small reader under formats/;
// all of them open the file the same way, deliver the same MakerPattern and
// are measured by the same step here. A reader returns a whole pattern or
// the line and cause of its refusal, never a part of a file as the whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pattern/regular_file.h"
#include "session/pattern_data.h"

namespace zentab {

// Files larger than this are refused before they are read; a pattern of two
// blocks of 360 lines is some 10 kB.
inline constexpr std::size_t kLargestMakerFile = std::size_t{1} << 20;

// A dBi gain is this much above the same gain in dBd. Kept in double
// precision, so that a dBi gain becomes dBd with one rounding: "15.6 dBi"
// is 13.45 dBd, not 13.450001.
inline constexpr double kDbiOverDbd = 2.15;

// A stated tilt and the tilt the samples measure that differ by more than
// this many degrees earn a warning.
inline constexpr float kTiltDisagreementDeg = 1;

struct MakerSample {
  float angle_deg = 0;  // 0 up to 360: vertical below the horizon, horizontal clockwise
  float loss_db = 0;    // dB below the maximum, never negative
  friend bool operator==(const MakerSample&, const MakerSample&) = default;
};

struct MakerPattern {
  std::string name;
  std::string make;
  std::string comment;
  std::string polarization;
  std::optional<float> frequency_mhz;      // the low end of a range
  std::optional<float> frequency_max_mhz;  // the high end, when the file gives a range
  std::optional<float> gain_dbd;           // a dBi gain converted
  std::optional<float> h_width_deg;
  std::optional<float> v_width_deg;
  std::optional<float> front_to_back_db;
  std::optional<float> tilt_deg;  // as the file states it: positive = down
  std::vector<std::pair<std::string, std::string>> other_keywords;  // kept, not used
  std::vector<MakerSample> horizontal;  // sorted by angle, each angle once
  std::vector<MakerSample> vertical;
  int horizontal_lines = 0;  // sample lines of the blocks as the file has them
  int vertical_lines = 0;
};

struct MakerRead {
  std::optional<MakerPattern> pattern;
  int line = 0;       // where the fault lies, 0 for the file as a whole
  std::string error;  // "the VERTICAL block has 3 of its 360 lines"
  FileFault fault = FileFault::None;  // set when the file itself could not be read
};

enum class MakerFormat { None, Msi, Nsma };

// The format a file name stands for: .msi or .pln, .adf or .nsm, any case.
MakerFormat maker_format_of(const std::filesystem::path& path);
bool is_maker_pattern_file_name(const std::filesystem::path& path);

// Reads a maker's file in the format its name tells. Files over
// kLargestMakerFile, binary files and special files are refused unread.
MakerRead read_maker_pattern_file(const std::filesystem::path& path);

enum class PatternPlane { Vertical, Horizontal };

// The chosen block as the plot and the loader's PatternData hold a pattern:
// levels clipped at 40 dB, the trace closed at 360 degrees with the level of
// the first sample, the header fields from the keywords.
PatternData maker_pattern_data(const MakerPattern& pattern, PatternPlane plane);

// What a pattern measures. The tilt is the angle of least loss of the
// vertical block, refined by the parabola through its neighbours: the
// physical beam, whatever the file states. Tilts in the program's sign
// (negative = down). The beamwidth is the -3 dB width of the vertical block
// around its strongest sample.
struct MakerMeasures {
  float tilt_deg = 0;
  std::optional<float> stated_tilt_deg;  // the file's own, in the program's sign
  std::optional<float> beamwidth_deg;
  std::optional<float> front_to_back_db;  // horizontal block: loss at 180 less loss at 0
};
MakerMeasures measure_maker_pattern(const MakerPattern& pattern);

// Why a vertical block cannot be read as a beam, or nothing: its strongest
// direction lies behind the antenna (outside -90 to 90 degrees).
std::optional<std::string> vertical_peak_fault(const MakerPattern& pattern);

// Whether the stated tilt and the measured one differ by more than
// kTiltDisagreementDeg.
bool tilts_disagree(const MakerMeasures& measures);

}  // namespace zentab
