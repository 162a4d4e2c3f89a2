/*
 * Runs a program through std::system with one shell command. The command changes directory, adds
 * the launcher, caps the run with timeout, sends stdout and stderr to files in the scratch
 * directory and reads stdin from /dev/null. The output files are then read back into the result.
 */
#include "support/binary_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zentab {
namespace {

// Single quotes keep every character literal, and each inner quote becomes '\'', which closes,
// escapes and reopens: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// A file that cannot be opened reads as an empty string.
std::string file_contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

BinaryOutcome run_binary(const std::string& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& working_dir, const std::filesystem::path& scratch_dir,
                         const std::string& launcher) {
  // The launcher is left unquoted so it can hold several shell words, and so it must end with a
  // space.
  std::string command =
      "cd " + shell_quoted(working_dir.string()) + " && " + launcher + "timeout 60 " + shell_quoted(binary);
  for (const std::string& arg : args) command.append(" ").append(shell_quoted(arg));
  const std::filesystem::path out = scratch_dir / "stdout";
  const std::filesystem::path err = scratch_dir / "stderr";
  command += " >" + shell_quoted(out.string()) + " 2>" + shell_quoted(err.string()) + " </dev/null";
  const int status = std::system(command.c_str());
  BinaryOutcome outcome;
  // A shell killed by a signal gives -1; a run stopped by timeout exits normally with status 124.
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = file_contents(out);
  outcome.err = file_contents(err);
  return outcome;
}

}  // namespace zentab
