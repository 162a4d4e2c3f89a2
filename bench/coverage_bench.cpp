// How fast the coverage geometry runs, and how long one whole Calculate range
// request takes headless: start-up, title screen, plot of the default
// pattern, the three site values and the results panel.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/program.h"
#include "coverage/coverage_geometry.h"
#include "session/session_state.h"
#include "screen/backend.h"

extern char** environ;

namespace zentab {
namespace {

const std::filesystem::path kDataDir = std::filesystem::path(ZENTAB_SOURCE_DIR) / "data";
constexpr std::string_view kCalculateKeys = "C1000{Enter}7{Enter}-8{Enter}";
// The headless program's status when its key script runs out, as it does
// here on the results panel.
constexpr int kScriptExhausted = 3;

void BM_ComputeCoverage(benchmark::State& state) {
  // A spread of heights and tilts, as the tables compute them.
  const std::array<SiteInputs, 4> inputs{
      SiteInputs{1000, 7, -8}, SiteInputs{150, 7, -3}, SiteInputs{4000, 7, 0}, SiteInputs{20000, 10, -0.5f}};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(compute_coverage(inputs[i++ & 3], kProgramPi));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeCoverage);

// Feeds the keys of one request and ends the run once they are used up, as
// the headless backend does, but without writing snapshots.
class RequestKeys : public Backend {
 public:
  void present(const Display&) override {}
  std::optional<std::string> take_key() override {
    static constexpr std::string_view kKeys = "C1000\r7\r-8\r";
    if (next_ == kKeys.size()) return std::nullopt;
    return std::string(1, kKeys[next_++]);
  }
  void idle(const Display&) override { throw RunAborted{kScriptExhausted}; }
  bool pause(const Display&, double) override { return false; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}

 private:
  std::size_t next_ = 0;
};

void BM_CalculateRangeInProcess(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(kDataDir);
  for (auto _ : state) {
    RequestKeys keys;
    const int status = run_program(keys, {DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}).exit_status;
    if (status != kScriptExhausted) state.SkipWithError("the request did not reach the results panel");
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_CalculateRangeInProcess)->Unit(benchmark::kMillisecond);

// Runs the built program as its own process in the data folder; its "end"
// snapshot goes to a scratch folder.
std::optional<int> run_zentab_process(const std::filesystem::path& snapshot_dir) {
  const std::string keys(kCalculateKeys);
  const std::string snapshots = snapshot_dir.string();
  std::vector<std::string> args{ZENTAB_BINARY, "--headless", "--keys", keys, "--snapshots", snapshots};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, kDataDir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ZENTAB_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

void BM_CalculateRangeProcess(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentab-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no scratch folder for the snapshots");
    return;
  }
  const std::filesystem::path snapshot_dir = pattern;
  for (auto _ : state) {
    if (run_zentab_process(snapshot_dir) != kScriptExhausted) {
      state.SkipWithError("the program did not reach the results panel");
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(snapshot_dir, ignored);
}
BENCHMARK(BM_CalculateRangeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zentab
