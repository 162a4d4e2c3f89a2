#pragma once

// Runs a built program as a user would, with its output captured.

#include <filesystem>
#include <string>
#include <vector>

namespace zentab {

struct BinaryOutcome {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Runs `binary` with `args` in `working_dir`, standard input empty, after
// `launcher` (a shell command that sets up its environment, such as "env
// -u DISPLAY ", or nothing); the captured output passes through files in
// `scratch_dir`. A run that hangs is stopped and shows as status 124.
BinaryOutcome run_binary(const std::string& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& working_dir, const std::filesystem::path& scratch_dir,
                         const std::string& launcher = "");

std::string file_contents(const std::filesystem::path& path);

}  // namespace zentab
