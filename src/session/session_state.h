#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "session/coverage_types.h"
#include "session/pattern_data.h"
#include "screen/display_mode.h"

namespace zentab {

enum class AppMode : int { Calculate = 0, Display = 1 };

// The program's own value of pi (not 3.14159), kept for its results: every
// degree conversion of the coverage geometry and the plot uses it.
inline constexpr float kProgramPi = 3.14156f;

// The one record of the run. Every number starts at 0, every flag false and
// every text empty; start-up gives the first few fields their values.
struct SessionState {
  float pi = 0;                       // 3.14156 from start-up on, for every degree conversion
  std::string result_pattern;         // "####.##" from start-up on
  int fallback_stage = 0;             // 0, then 1 after the first failed mode
  bool fallback_armed = false;        // only until the first set-up succeeds
  DisplayMode display_mode = DisplayMode::Mode12;
  float world_half_width = 0;         // 105 on every set-up
  float world_half_height = 0;        // 80 on every set-up
  AppMode app_mode = AppMode::Calculate;
  bool banner_shown = false;
  std::string pattern_file_name;
  float plot_beamtilt = 0;            // degrees, from the plotted file's name
  // The tilt that the vertical samples of a maker's pattern file measure
  // (the beam, whatever the file states); the plot takes it instead of the
  // file name's. Never set for the program's own pattern files.
  std::optional<float> stated_beamtilt;
  float plot_angle_offset = 0;        // kept from one plot to the next
  PatternData pattern;
  CatalogList catalog;
  SiteInputs site;
  CoverageResult coverage;
  // Where an installed program keeps its data files, looked in when the
  // current directory lacks one; empty for a program that is not installed.
  std::filesystem::path installed_data_dir;
  // The file that Calculate range plots instead of "S6ZENTAB.DAT", in either
  // pattern format; empty unless the command line names one.
  std::filesystem::path calculate_pattern_file;
};

}  // namespace zentab
