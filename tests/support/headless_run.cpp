#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "platform/headless/headless_backend.h"
#include "platform/shared/key_script.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

// Makes `directory` current for its lifetime, as the program reads its files
// from the current directory.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

std::map<std::string, Snapshot> read_all_snapshots(const std::filesystem::path& directory) {
  std::map<std::string, Snapshot> snapshots;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().stem().string();
    if (std::optional<Snapshot> snapshot = read_snapshot(directory, name)) {
      snapshots.emplace(name, std::move(*snapshot));
    } else {
      ADD_FAILURE() << "snapshot '" << name << "' is incomplete or unreadable";
    }
  }
  return snapshots;
}

}  // namespace

const Snapshot& HeadlessRun::at(const std::string& name) const {
  const auto found = snapshots.find(name);
  if (found != snapshots.end()) return found->second;
  std::string present;
  for (const auto& [taken, snapshot] : snapshots) present += (present.empty() ? "" : ", ") + taken;
  throw std::out_of_range("no snapshot '" + name + "' was taken (taken: " +
                          (present.empty() ? "none" : present) + ")");
}

HeadlessRun run_headless_program(const ProgramEntry& program, const std::string& key_script,
                                 const std::vector<DisplayMode>& modes,
                                 const std::filesystem::path& working_dir) {
  HeadlessRun run;
  KeyScriptParse parsed = parse_key_script(key_script);
  if (!parsed.script) {
    ADD_FAILURE() << parsed.error;
    run.exit_status = 2;
    return run;
  }

  ScratchDirectory snapshot_dir;
  std::ostringstream diagnostics;
  {
    CurrentDirectory in_working_dir(working_dir);
    HeadlessBackend backend(std::move(*parsed.script), snapshot_dir.path(), diagnostics);
    try {
      run.exit_status = program(backend, modes);
    } catch (const RunAborted& aborted) {
      run.exit_status = aborted.exit_status;
    }
  }
  run.diagnostics = diagnostics.str();
  run.snapshots = read_all_snapshots(snapshot_dir.path());
  return run;
}

}  // namespace zentab
