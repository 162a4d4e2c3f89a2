// Kept apart from the runner so that suites which only use a stand-in
// program do not need run_program to link.

#include "app/program.h"
#include "support/headless_run.h"

namespace zentab {

HeadlessRun run_headless(const std::string& key_script, const std::vector<DisplayMode>& modes,
                         const std::filesystem::path& working_dir) {
  const auto program = [](Backend& backend, const std::vector<DisplayMode>& offered_modes) {
    return run_program(backend, offered_modes).exit_status;
  };
  return run_headless_program(program, key_script, modes, working_dir);
}

}  // namespace zentab
