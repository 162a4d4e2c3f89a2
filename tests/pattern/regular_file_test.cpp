#include "pattern/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fixture_files.h"

namespace zentab {
namespace {

using testing::FixtureDir;

TEST(RegularFileTest, ReadsAPlainFileWhole) {
  const FixtureDir dir;
  const FileBytes file = read_regular_file(dir.write("a.txt", std::string("ab\0c", 4)), 100);
  EXPECT_EQ(file.fault, FileFault::None);
  EXPECT_EQ(file.bytes, std::string("ab\0c", 4));
}

TEST(RegularFileTest, AFileAtTheBoundIsWholeAndOneByteMoreIsTooLarge) {
  const FixtureDir dir;
  EXPECT_EQ(read_regular_file(dir.write("at.txt", "12345"), 5).fault, FileFault::None);
  const FileBytes over = read_regular_file(dir.write("over.txt", "123456"), 5);
  EXPECT_EQ(over.fault, FileFault::TooLarge);
  EXPECT_EQ(over.bytes, "12345");
  EXPECT_EQ(file_fault_reason(over, "5 bytes"), "is larger than 5 bytes");
}

// A FIFO with no writer would block a plain open for ever; a device such as
// /dev/zero would never end; a folder reads as nothing. None is read.
TEST(RegularFileTest, SpecialFilesAreRefusedWithoutBlocking) {
  const FixtureDir dir;
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/zero"), dir.path()}) {
    SCOPED_TRACE(path.string());
    const FileBytes file = read_regular_file(path, 100);
    EXPECT_EQ(file.fault, FileFault::NotRegularFile);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_EQ(file_fault_reason(file, "100 bytes"), "is not a regular file");
  }
}

TEST(RegularFileTest, AMissingFileSaysWhy) {
  const FixtureDir dir;
  const FileBytes file = read_regular_file(dir.path() / "missing", 100);
  EXPECT_EQ(file.fault, FileFault::CannotOpen);
  EXPECT_EQ(file_fault_reason(file, "100 bytes"), "cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace zentab
