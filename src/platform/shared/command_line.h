#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/batch/batch_request.h"
#include "platform/shared/key_script.h"
#include "screen/display_mode.h"

namespace zentab {

// Exit status for a command line that cannot be run: bad options, an
// unreadable script file or a malformed script.
inline constexpr int kUsageErrorStatus = 2;

inline const std::vector<DisplayMode> kDefaultOfferedModes{DisplayMode::Mode12, DisplayMode::Mode9,
                                                           DisplayMode::Mode2};

// How to run: in a window, or headless from a key script.
struct RunOptions {
  bool headless = false;
  KeyScript script;
  std::filesystem::path snapshot_dir = ".";
  std::vector<DisplayMode> offered_modes = kDefaultOfferedModes;
  std::filesystem::path pattern_file;  // what Calculate range plots; empty: "S6ZENTAB.DAT"
};

// A run to make, a batch command to carry out, or the status to exit with at
// once (help, version, or an error that has already been reported).
struct CommandLine {
  std::optional<RunOptions> run;
  std::optional<BatchRequest> batch;
  int exit_status = 0;
};

// Help and version go to `out`, problems to `err`. The snapshot directory is
// created when it does not exist yet.
CommandLine parse_command_line(int argc, const char* const* argv, std::string_view version,
                               std::ostream& out, std::ostream& err);

// A comma-separated list of graphics modes out of 12, 9 and 2; blanks around
// the numbers are allowed, and so is an empty list (a display without any
// graphics mode, which the program reports itself).
struct ModeListParse {
  std::optional<std::vector<DisplayMode>> modes;
  std::string error;
};
ModeListParse parse_mode_list(std::string_view text);

}  // namespace zentab
