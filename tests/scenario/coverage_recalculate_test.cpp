// Recalculating builds up nothing: a run that presses R on the results panel
// a thousand times holds the same memory and the same call depth at every
// results panel. The program runs in-process on a backend that makes its keys
// up as they are asked for, so the backend itself allocates nothing.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "screen/backend.h"
#include "support/headless_run.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTAB_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZENTAB_TEST_UNDER_ASAN 1
#endif
#ifdef ZENTAB_TEST_UNDER_ASAN
// The sanitizer's own allocator keeps the count; glibc's mallinfo2 sees none
// of it. Declared here, as GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zentab {
namespace {

// Bytes the heap holds for the program right now.
std::size_t heap_bytes_in_use() {
#ifdef ZENTAB_TEST_UNDER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Where this call sits on the stack: deeper calls have lower addresses.
[[gnu::noinline]] std::uintptr_t stack_position() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

struct PanelVisit {
  std::size_t heap_bytes;
  std::uintptr_t stack;
};

// "C" once, then `cycles` times the site values and R on the results panel,
// then the site values once more and Escape. At each R the heap and the stack
// are measured, while the program waits on the results panel.
class RecalculatingBackend : public Backend {
 public:
  explicit RecalculatingBackend(int cycles) : cycles_(cycles) { visits_.reserve(static_cast<std::size_t>(cycles)); }

  void present(const Display&) override {}

  std::optional<std::string> take_key() override {
    static constexpr std::string_view kCycle = "1000\r7\r-8\rR";
    if (!started_) {
      started_ = true;
      return std::string("C");
    }
    if (ended_) return std::nullopt;
    const char key = kCycle[position_++];
    if (key != 'R') return std::string(1, key);
    position_ = 0;
    if (static_cast<int>(visits_.size()) == cycles_) {
      ended_ = true;
      return std::string(1, '\x1b');
    }
    visits_.push_back({heap_bytes_in_use(), stack_position()});
    return std::string("R");
  }

  void idle(const Display&) override { throw RunAborted{3}; }
  bool pause(const Display&, double) override { return false; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}

  const std::vector<PanelVisit>& visits() const { return visits_; }

 private:
  int cycles_;
  bool started_ = false;
  bool ended_ = false;
  std::size_t position_ = 0;
  std::vector<PanelVisit> visits_;
};

// The program reads its pattern file from the current directory.
class InDataDirectory {
 public:
  InDataDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(kDataDir); }
  ~InDataDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InDataDirectory(const InDataDirectory&) = delete;
  InDataDirectory& operator=(const InDataDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST(CoverageRecalculate, AThousandRecalculationsHoldTheSameMemoryAndCallDepth) {
  constexpr int kCycles = 1000;
  InDataDirectory in_data;
  RecalculatingBackend backend(kCycles);
  EXPECT_EQ(run_program(backend, kAllGraphicsModes).exit_status, 0);

  const std::vector<PanelVisit>& visits = backend.visits();
  ASSERT_EQ(visits.size(), static_cast<std::size_t>(kCycles));
  // From the tenth panel on (once every buffer has its size) nothing changes.
  const PanelVisit& early = visits[9];
  for (std::size_t i = 10; i < visits.size(); ++i) {
    ASSERT_EQ(visits[i].heap_bytes, early.heap_bytes) << "panel " << i + 1;
    ASSERT_EQ(visits[i].stack, early.stack) << "panel " << i + 1;
  }
}

}  // namespace
}  // namespace zentab
