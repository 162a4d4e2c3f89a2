// Kept apart from the runner so that suites which only use a stand-in
// program do not need run_program to link.

#include "app/program.h"
#include "support/headless_run.h"

namespace zentab {

HeadlessRun run_headless(const std::string& key_script, const std::vector<DisplayMode>& modes,
                         const std::filesystem::path& working_dir) {
  return run_headless_program(run_program, key_script, modes, working_dir);
}

}  // namespace zentab
