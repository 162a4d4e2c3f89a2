// zentab in a browser page: the page passes the key script of its ?keys=
// parameter as the only argument; the program runs on the browser backend
// and the page is told how it ended.

#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/program.h"
#include "platform/shared/command_line.h"
#include "platform/shared/key_script.h"
#include "platform/web/browser_backend.h"

namespace {

// clang-format off
EM_JS(void, page_ended, (int exit_status, const char* reason), {
  Module.zentabPage.ended(exit_status, UTF8ToString(reason));
});
// clang-format on

}  // namespace

int main(int argc, char** argv) {
  zentab::KeyScript script;
  if (argc > 1) {
    zentab::KeyScriptParse parsed = zentab::parse_key_script(argv[1]);
    if (parsed.script) {
      script = std::move(*parsed.script);
    } else {
      // The program still runs; only the typing is left out.
      zentab::report_on_page("The keys of this link were not typed: " + parsed.error);
    }
  }
  // A pattern file opened on the page starts the program again with it, as
  // --pattern starts the desktop program.
  std::string pattern_file;
  for (;;) {
    zentab::BrowserBackend backend(std::exchange(script, {}));
    const zentab::ProgramEnd end =
        zentab::run_program(backend, zentab::kDefaultOfferedModes, {}, pattern_file);
    if (std::optional<std::string> opened = backend.take_opened_pattern()) {
      pattern_file = std::move(*opened);
      zentab::report_on_page("Calculate range (C) plots " + std::filesystem::path(pattern_file).filename().string() +
                             ".");
      continue;
    }
    page_ended(end.exit_status, std::string(end.reason).c_str());
    return end.exit_status;
  }
}
