#include "platform/shared/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace zentab {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

struct stat status_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

class OutputFile : public ::testing::Test {
 protected:
  fs::path at(const std::string& name) const { return scratch.path() / name; }
  ScratchDirectory scratch;
};

TEST_F(OutputFile, ANewFileIsWrittenAndNothingElseIsLeft) {
  EXPECT_EQ(write_output_file(at("new.png"), "bytes"), std::nullopt);
  EXPECT_EQ(contents(at("new.png")), "bytes");
  EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{"new.png"});
}

TEST_F(OutputFile, APlainFileIsReplacedByAnotherKeepingItsPermissions) {
  std::ofstream(at("old.860")) << "old contents, longer than the new";
  ASSERT_EQ(::chmod(at("old.860").c_str(), 0640), 0);
  const ino_t old_inode = status_of(at("old.860")).st_ino;
  // A reader that opened the old file keeps reading it whole.
  std::ifstream reader(at("old.860"), std::ios::binary);

  EXPECT_EQ(write_output_file(at("old.860"), "new"), std::nullopt);
  EXPECT_EQ(contents(at("old.860")), "new");
  const struct stat replaced = status_of(at("old.860"));
  EXPECT_NE(replaced.st_ino, old_inode);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old contents, longer than the new");
  EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{"old.860"});
}

TEST_F(OutputFile, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
  fs::create_directory(at("targets"));
  std::ofstream(at("targets/plot.png")) << "old";
  fs::create_symlink("targets/plot.png", at("relative.png"));
  fs::create_symlink(at("relative.png"), at("chain.png"));
  fs::create_symlink("targets/missing.png", at("dangling.png"));

  EXPECT_EQ(write_output_file(at("chain.png"), "through two links"), std::nullopt);
  EXPECT_EQ(write_output_file(at("dangling.png"), "made"), std::nullopt);

  EXPECT_EQ(contents(at("targets/plot.png")), "through two links");
  EXPECT_EQ(contents(at("targets/missing.png")), "made");
  for (const char* link : {"relative.png", "chain.png", "dangling.png"}) {
    EXPECT_TRUE(S_ISLNK(status_of(at(link)).st_mode)) << link;
  }
  EXPECT_EQ(names_in(at("targets")), (std::set<std::string>{"missing.png", "plot.png"}));
}

TEST_F(OutputFile, AFifoIsWrittenThroughAndStaysAFifo) {
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return contents(at("pipe")); });
  EXPECT_EQ(write_output_file(at("pipe"), std::string(200000, 'p')), std::nullopt);
  EXPECT_EQ(read.get(), std::string(200000, 'p'));
  EXPECT_TRUE(S_ISFIFO(status_of(at("pipe")).st_mode));
  EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{"pipe"});
}

TEST_F(OutputFile, AFifoThatNobodyReadsIsRefusedRatherThanWaitedOnForEver) {
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  EXPECT_EQ(write_output_file(at("pipe"), "bytes"), "no process reads from the FIFO");
  EXPECT_TRUE(S_ISFIFO(status_of(at("pipe")).st_mode));
}

TEST_F(OutputFile, ADeviceIsWrittenThroughAndStaysADevice) {
  // A device node of its own where that is allowed; /dev/null itself only
  // where it cannot be replaced, so a fault here never harms the system's.
  fs::path null_device = "/dev/null";
  if (::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    null_device = at("null");
  } else if (::geteuid() == 0) {
    GTEST_SKIP() << "no device node can be made here";
  }
  EXPECT_EQ(write_output_file(null_device, "bytes"), std::nullopt);
  const struct stat status = status_of(null_device);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(status.st_rdev, makedev(1, 3));
  if (null_device != "/dev/null") {
    EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{"null"});
  }
}

TEST_F(OutputFile, FailuresGiveTheSystemsReason) {
  std::ofstream(at("plain")) << "x";
  fs::create_directory(at("folder"));
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {"/dev/full", "No space left on device"},
      {at("no-folder/out.png"), "No such file or directory"},
      {at("plain/out.png"), "Not a directory"},
      {at("folder"), "Is a directory"},
      {"", "No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write_output_file(c.path, "bytes"), c.reason) << c.path;
  }
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"folder", "plain"}));
  EXPECT_TRUE(fs::is_empty(at("folder")));
}

// Kills a child process writing `bytes` to `path` after `delay_us`.
void kill_while_writing(const fs::path& path, const std::string& bytes, int delay_us) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write_output_file(path, bytes);
    ::_exit(0);
  }
  ::usleep(static_cast<useconds_t>(delay_us));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

// A new file killed at any moment is there whole or not at all: it is
// linked into place only once complete.
TEST_F(OutputFile, AKilledWriteOfANewFileLeavesItWholeOrNothing) {
  const std::string new_bytes(8 << 20, 'n');
  for (int run = 0; run < 20; ++run) {
    fs::remove(at("out"));
    kill_while_writing(at("out"), new_bytes, run * 1000);
    const std::set<std::string> names = names_in(scratch.path());
    EXPECT_TRUE(names.empty() || names == std::set<std::string>{"out"}) << "run " << run;
    if (!names.empty()) {
      EXPECT_EQ(contents(at("out")).size(), new_bytes.size()) << "run " << run;
    }
  }
}

// Replacing takes a link under a temporary name and a rename over the old
// file. The old file or the new one is there, whole; a kill in the instant
// between the two steps leaves the whole new file under the temporary name.
TEST_F(OutputFile, AKilledReplacementLeavesTheOldFileOrTheNewOneWhole) {
  const std::string old_bytes(1 << 20, 'o');
  const std::string new_bytes(8 << 20, 'n');
  for (int run = 0; run < 20; ++run) {
    for (const std::string& name : names_in(scratch.path())) fs::remove(at(name));
    std::ofstream(at("out"), std::ios::binary) << old_bytes;
    kill_while_writing(at("out"), new_bytes, run * 1000);
    const std::string left = contents(at("out"));
    EXPECT_TRUE(left == old_bytes || left == new_bytes) << "run " << run << ": " << left.size() << " bytes";
    for (const std::string& name : names_in(scratch.path())) {
      if (name == "out") continue;
      EXPECT_NE(name.find(kTemporaryMarker), std::string::npos) << name;
      EXPECT_EQ(contents(at(name)), new_bytes) << name;
    }
  }
}

// Makes every open of an unnamed file in this process fail as on a file
// system without them: a seccomp filter answers EOPNOTSUPP to openat with
// O_TMPFILE.
bool refuse_unnamed_files() {
  constexpr unsigned kTmpfileBit = O_TMPFILE & ~O_DIRECTORY;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpfileBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// Where unnamed files cannot be made, a named temporary takes their place:
// the file is written, replaced keeping its permissions, and nothing is left.
TEST_F(OutputFile, WithoutUnnamedFilesANamedTemporaryIsRenamedIntoPlace) {
  std::ofstream(at("old.860")) << "old";
  ASSERT_EQ(::chmod(at("old.860").c_str(), 0604), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!refuse_unnamed_files()) ::_exit(3);
    const int unnamed = ::open(scratch.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0 || errno != EOPNOTSUPP) ::_exit(4);
    const bool written = !write_output_file(at("new.png"), "new") && !write_output_file(at("old.860"), "replaced");
    ::_exit(written ? 0 : 5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "seccomp filters are not allowed here";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "4: unnamed files were not refused; 5: a write failed";
  EXPECT_EQ(contents(at("new.png")), "new");
  EXPECT_EQ(contents(at("old.860")), "replaced");
  EXPECT_EQ(status_of(at("old.860")).st_mode & 07777, 0604u);
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"new.png", "old.860"}));
}

// The files of a set (a snapshot's three) are put in place only once every
// one is written: a last part that cannot be written leaves every file as it
// was, unnamed files or named temporaries alike. A limit on the size of the
// process's files fails the last part as a full disk would.
TEST_F(OutputFile, ASetOfFilesIsPutInPlaceOnlyWhenEveryPartIsWritten) {
  const std::vector<OutputPart> missing_folder = {{at("shot.txt"), "new"}, {at("no-folder/shot.png"), "new"}};
  const std::optional<OutputFailure> failed = write_output_files(missing_folder);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->part, 1u);
  EXPECT_EQ(failed->reason, "No such file or directory");
  EXPECT_TRUE(fs::is_empty(scratch.path()));

  const struct {
    const char* name;
    bool unnamed_files;
  } ways[] = {{"unnamed files", true}, {"named temporaries", false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    for (const std::string& name : names_in(scratch.path())) fs::remove(at(name));
    std::ofstream(at("shot.txt")) << "old text";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!way.unnamed_files && !refuse_unnamed_files()) ::_exit(3);
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{1000, 1000};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(4);
      const std::string picture(2000, 'p');
      const std::optional<OutputFailure> failure =
          write_output_files({{at("shot.txt"), "new text"}, {at("shot.colors"), "new colours"}, {at("shot.png"), picture}});
      ::_exit(failure && failure->part == 2 && failure->reason == "File too large" ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "seccomp filters are not allowed here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "4: no file size limit; 5: not the last part, or another reason";
    EXPECT_EQ(contents(at("shot.txt")), "old text");
    EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{"shot.txt"});
  }
}

}  // namespace
}  // namespace zentab
