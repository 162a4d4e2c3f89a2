// zentab in a browser page: the page passes the key script of its ?keys=
// parameter as the only argument; the program runs on the browser backend
// and the page is told how it ended.

#include <emscripten.h>

#include <string>

#include "app/program.h"
#include "platform/command_line.h"
#include "platform/key_script.h"
#include "platform/web/browser_backend.h"

namespace {

// clang-format off
EM_JS(void, page_report, (const char* message), {
  Module.zentabPage.report(UTF8ToString(message));
});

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
      page_report(("The keys of this link were not typed: " + parsed.error).c_str());
    }
  }
  zentab::BrowserBackend backend(std::move(script));
  const zentab::ProgramEnd end = zentab::run_program(backend, zentab::kDefaultOfferedModes);
  page_ended(end.exit_status, std::string(end.reason).c_str());
  return end.exit_status;
}
