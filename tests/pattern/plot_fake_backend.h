#pragma once

// A backend for drawing tests: it shows nothing and has no keys. The plot
// never waits for a key, so any wait is a fault and ends the test loudly.

#include <optional>
#include <string>

#include "screen/backend.h"
#include "screen/display.h"

namespace zentab::testing {

class NoKeysBackend : public Backend {
 public:
  void present(const Display&) override {}
  std::optional<std::string> take_key() override { return std::nullopt; }
  void idle(const Display&) override { throw RunAborted{99}; }
  bool pause(const Display&, double) override { throw RunAborted{99}; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}
};

}  // namespace zentab::testing
