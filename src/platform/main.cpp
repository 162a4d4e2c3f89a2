// zentab: parses the command line, builds the window or headless backend and
// runs the program on it.

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/program.h"
#include "platform/batch/batch_runner.h"
#include "platform/shared/command_line.h"
#include "platform/headless/headless_backend.h"
#include "platform/shared/installed_data.h"
#include "platform/shared/output_file.h"
#include "platform/window/window_module.h"

namespace {

std::unique_ptr<zentab::Backend> make_backend(const zentab::RunOptions& options) {
  if (options.headless) {
    return std::make_unique<zentab::HeadlessBackend>(options.script, options.snapshot_dir, std::cerr);
  }
  return zentab::open_window_backend();
}

}  // namespace

int main(int argc, char** argv) {
  std::ostringstream help;
  const zentab::CommandLine command_line = zentab::parse_command_line(argc, argv, ZENTAB_VERSION, help, std::cerr);
  if (command_line.batch) {
    return zentab::run_batch_to_stdout(*command_line.batch, std::cerr, zentab::installed_data_folder());
  }
  if (!command_line.run) {
    // Help and version are data too: a standard output that takes nothing is reported.
    if (const std::optional<std::string> reason = zentab::write_standard_output(help.str())) {
      std::cerr << "zentab: standard output cannot be written (" << *reason << ").\n";
      return 1;
    }
    return command_line.exit_status;
  }

  try {
    const std::unique_ptr<zentab::Backend> backend = make_backend(*command_line.run);
    const zentab::ProgramEnd end =
        zentab::run_program(*backend, command_line.run->offered_modes, zentab::installed_data_folder(),
                            command_line.run->pattern_file);
    if (!end.reason.empty()) std::cerr << "zentab: " << end.reason << '\n';
    return end.exit_status;
  } catch (const std::exception& error) {
    std::cerr << "zentab: " << error.what() << '\n';
    return 1;
  }
}
