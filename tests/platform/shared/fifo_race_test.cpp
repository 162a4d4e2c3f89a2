// Every reader of outside files against a file swapped for a FIFO without a
// writer at any moment: a reader that looked at the name and then opened it
// again would wait for ever on the FIFO. Each read must end, with the file
// read or refused. The swap comes from a thread at random moments, and, so
// that the worst moment is met every time, right after any look at the name
// (stat and its kin, caught here on their way to the C library).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "pattern/any_pattern_loader.h"
#include "pattern/catalog_reader.h"
#include "pattern/pattern_loader.h"
#include "platform/batch/pattern_source.h"
#include "platform/shared/key_script.h"
#include "support/headless_run.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

// The name to swap for the FIFO after a look at it, in a child process only.
std::atomic<const char*> g_swap_after_look{nullptr};
std::atomic<const char*> g_swap_with{nullptr};

void swap_if_watched(const char* path) {
  const char* watched = g_swap_after_look.load();
  if (watched != nullptr && path != nullptr && std::strcmp(path, watched) == 0) {
    ::renameat2(AT_FDCWD, watched, AT_FDCWD, g_swap_with.load(), RENAME_EXCHANGE);
  }
}

// Calls the C library's own `name`, then swaps if `path` is watched.
template <typename Argument>
int look_then_swap(const char* name, const char* path, Argument argument) {
  using Call = int (*)(const char*, Argument);
  const int result = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name))(path, argument);
  swap_if_watched(path);
  return result;
}

}  // namespace
}  // namespace zentab

// The C library's look-ups by name, passed through, then the swap.
extern "C" {
int stat(const char* path, struct stat* status) {
  return zentab::look_then_swap<struct stat*>("stat", path, status);
}
int lstat(const char* path, struct stat* status) {
  return zentab::look_then_swap<struct stat*>("lstat", path, status);
}
int access(const char* path, int mode) { return zentab::look_then_swap<int>("access", path, mode); }
}

namespace zentab {
namespace {

namespace fs = std::filesystem;

// Reads per reader; each swap race is won or lost at random.
constexpr int kReads = 3000;
// A run that has not ended by then has a reader waiting on the FIFO: no
// timing goal, only far beyond what the reads take.
constexpr auto kHangLimit = std::chrono::seconds(30);

// A pattern file as the screens load it, and as the batch commands read it.
bool loaded_by_the_screens(const fs::path& path) {
  auto pattern = std::make_unique<PatternData>();
  std::optional<float> tilt;
  const LoadOutcome outcome = load_any_pattern_file(path, *pattern, tilt).outcome;
  return outcome == LoadOutcome::Usable || outcome == LoadOutcome::NotRegularFile;
}

bool read_by_the_batch_commands(const fs::path& path) {
  const PatternSourceRead read = read_pattern_source(path.string(), PatternPlane::Vertical);
  return read.source.has_value() || read.error.find("is not a regular file") != std::string::npos;
}

struct Reader {
  const char* name;
  const char* sample;  // the file of data/ that is raced
  // Reads `path`; true when the outcome is the file read or refused as not
  // a regular file, false for anything else.
  std::function<bool(const fs::path&)> read;
};

const Reader kReaders[] = {
    {"own pattern format", "S6-512V.860",
     [](const fs::path& path) {
       auto pattern = std::make_unique<PatternData>();
       const LoadOutcome outcome = load_pattern_file(path, *pattern);
       return outcome == LoadOutcome::Usable || outcome == LoadOutcome::NotRegularFile;
     }},
    {"catalog", "TEMP.DAT",
     [](const fs::path& path) {
       auto catalog = std::make_unique<CatalogList>();
       const CatalogRead read = read_catalog_file(path, *catalog);
       return read.open == OpenOutcome::Opened || read.open == OpenOutcome::NotRegularFile;
     }},
    {"key script file", "S6-512V.860",
     [](const fs::path& path) {
       const KeyScriptText text = key_script_text("@" + path.string());
       return text.text.has_value() || text.error.find("is not a regular file") != std::string::npos;
     }},
    {"own pattern format, batch", "S6-512V.860", read_by_the_batch_commands},
    {"shared maker format, screens", "S6-512.msi", loaded_by_the_screens},
    {"shared maker format, batch", "S6-512.msi", read_by_the_batch_commands},
    {"NSMA/TIA format, screens", "S6-512.adf", loaded_by_the_screens},
    {"NSMA/TIA format, batch", "S6-512.adf", read_by_the_batch_commands},
};

// In a child process, so that a reader that hangs can be ended: reads while
// a thread swaps the regular file and the FIFO under the name read.
[[noreturn]] void race(const Reader& reader, const fs::path& name, const fs::path& other) {
  // First the worst moment, every time.
  g_swap_with = other.c_str();
  g_swap_after_look = name.c_str();
  bool sound = true;
  for (int i = 0; i < 20; ++i) sound = reader.read(name) && sound;
  g_swap_after_look = nullptr;

  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    while (!stop) {
      ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
      ++swaps;
    }
  });
  while (swaps < 100) std::this_thread::yield();
  for (int i = 0; i < kReads; ++i) sound = reader.read(name) && sound;
  stop = true;
  swapper.join();
  ::_exit(sound ? 0 : 1);
}

TEST(FifoSwapRace, EveryReaderEndsWithTheFileReadOrRefused) {
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    ScratchDirectory scratch;
    const fs::path name = scratch.path() / reader.sample;
    const fs::path other = scratch.path() / "swapped";
    fs::copy_file(kDataDir / reader.sample, name);
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) race(reader, name, other);
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "a read waited on the FIFO";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a read ended neither read nor refused";
  }
}

}  // namespace
}  // namespace zentab
