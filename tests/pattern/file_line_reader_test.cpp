#include "pattern/file_line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "pattern/fixture_files.h"

namespace zentab {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

const LineCase kLineCases[] = {
    {"cr_lf_ends_lines", "A\r\nB\r\n", {"A", "B"}},
    {"lone_cr_ends_a_line", "A\rB\r", {"A", "B"}},
    {"cr_cr_gives_an_empty_line", "A\r\rB", {"A", "", "B"}},
    {"only_one_lf_is_taken_with_the_cr", "A\r\n\nB\r", {"A", "\nB"}},
    {"lone_lf_belongs_to_the_line", "A\nB\nC", {"A\nB\nC"}},
    {"cr_after_an_inner_lf_stays_in_the_line", "A\n\rB\rC", {"A\n\rB", "C"}},
    {"cr_after_lf_after_cr_still_ends_a_line", "A\n\r\rB", {"A\n\r", "B"}},
    {"line_may_start_with_lf_then_keep_cr", "\n\rA\r", {"\n\rA"}},
    {"nul_is_dropped", "A\0B\rC\0"s, {"AB", "C"}},
    {"nul_between_cr_and_lf_is_invisible", "A\r\0\nB"s, {"A", "B"}},
    {"nul_between_lf_and_cr_is_invisible", "A\n\0\rB"s, {"A\n\rB"}},
    {"nul_alone_is_no_line", "\0\0"s, {}},
    {"ctrl_z_ends_the_file", "A\rB\032C\rD", {"A", "B"}},
    {"ctrl_z_right_after_cr", "A\r\032\nB", {"A"}},
    {"ctrl_z_first", "\032A\r", {}},
    {"last_line_without_line_end", "A\rB", {"A", "B"}},
    {"single_line_without_line_end", "ABC", {"ABC"}},
    {"empty_file", "", {}},
    {"cr_lf_alone_is_one_empty_line", "\r\n", {""}},
    {"lf_alone_is_a_line", "\n", {"\n"}},
    {"high_bytes_kept", "\xB0\xFF\r", {"\xB0\xFF"}},
};

class ReadFileLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadFileLine, SplitsBytesIntoLines) {
  EXPECT_EQ(split_file_lines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReadFileLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadOutcome {
  Lines lines;
  ReadFault fault;
  bool line_feeds_only;
};

ReadOutcome read_all(const std::string& bytes) {
  std::stringbuf buffer{bytes, std::ios::in};
  LineReader reader(buffer);
  ReadOutcome outcome;
  while (auto line = reader.read_file_line()) outcome.lines.push_back(std::move(*line));
  outcome.fault = reader.fault();
  outcome.line_feeds_only = reader.line_feeds_only();
  EXPECT_EQ(reader.read_file_line(), std::nullopt);  // and it stays ended
  return outcome;
}

TEST(ReadFileLineLimits, TheLongestLineIsReadAndALongerOneEndsTheReading) {
  const std::string longest(kLongestLine, 'x');
  const ReadOutcome fits = read_all("A\r\n" + longest + "\r\nB");
  EXPECT_EQ(fits.lines, (Lines{"A", longest, "B"}));
  EXPECT_EQ(fits.fault, ReadFault::None);

  const ReadOutcome over = read_all("A\r\n" + longest + "y\r\nB");
  EXPECT_EQ(over.lines, (Lines{"A"}));
  EXPECT_EQ(over.fault, ReadFault::LineTooLong);
}

// NULs are dropped, so a source of NULs alone gives no line at all; it still ends.
TEST(ReadFileLineLimits, ReadingEndsAtTheLargestFileEvenWithoutLines) {
  const ReadOutcome nuls = read_all(std::string(kLargestTextFile + 1, '\0'));
  EXPECT_EQ(nuls.lines, Lines{});
  EXPECT_EQ(nuls.fault, ReadFault::TooLarge);

  std::string lines;
  while (lines.size() < kLargestTextFile) lines += "0123456789\r\n";
  const ReadOutcome many = read_all(lines);
  EXPECT_EQ(many.fault, ReadFault::TooLarge);
  EXPECT_EQ(many.lines.size(), kLargestTextFile / 12);

  lines.resize(kLargestTextFile);
  EXPECT_EQ(read_all(lines).fault, ReadFault::None);
}

TEST(ReadFileLineLimits, LineFeedsWithoutCarriageReturnsAreNoticed) {
  const struct {
    const char* bytes;
    bool line_feeds_only;
  } cases[] = {
      {"A\nB\nC\n", true}, {"A\r\nB\r\n", false}, {"A\nB\r", false}, {"ABC", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(read_all(c.bytes).line_feeds_only, c.line_feeds_only);
  }
}

TEST(TextFileReader, ReadsAFileAndStaysAtItsEnd) {
  testing::FixtureDir dir;
  const auto file = dir.write("lines.txt", "ONE\r\nTWO");
  TextFileReader reader(file);
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(reader.read_file_line(), "ONE");
  EXPECT_EQ(reader.read_file_line(), "TWO");
  EXPECT_EQ(reader.read_file_line(), std::nullopt);
  EXPECT_EQ(reader.read_file_line(), std::nullopt);
}

TEST(TextFileReader, MissingFileReadsAsNoLines) {
  testing::FixtureDir dir;
  TextFileReader reader(dir.path() / "MISSING.DAT");
  EXPECT_FALSE(reader.is_open());
  EXPECT_EQ(reader.read_file_line(), std::nullopt);
}

// None of these is opened: a pipe would wait for a writer, a device such
// as /dev/zero never ends, a folder has no lines.
TEST(TextFileReader, OpensOnlyRegularFiles) {
  testing::FixtureDir dir;
  ASSERT_EQ(mkfifo((dir.path() / "PIPE.DAT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "ZERO.DAT");
  std::filesystem::create_directory(dir.path() / "FOLDER.DAT");
  for (const char* name : {"PIPE.DAT", "ZERO.DAT", "FOLDER.DAT"}) {
    SCOPED_TRACE(name);
    TextFileReader reader(dir.path() / name);
    EXPECT_FALSE(reader.is_open());
    EXPECT_EQ(reader.open_outcome(), OpenOutcome::NotRegularFile);
    EXPECT_EQ(reader.read_file_line(), std::nullopt);
  }
  std::filesystem::create_symlink(dir.write("REAL.DAT", "ONE\r\n"), dir.path() / "LINK.DAT");
  TextFileReader linked(dir.path() / "LINK.DAT");
  EXPECT_EQ(linked.open_outcome(), OpenOutcome::Opened);
  EXPECT_EQ(linked.read_file_line(), "ONE");
  EXPECT_EQ(TextFileReader(dir.path() / "MISSING.DAT").open_outcome(), OpenOutcome::CannotOpen);
}

// The bytes are read at once, so no descriptor outlives the constructor,
// however the reader is used or left.
TEST(TextFileReader, HoldsNoOpenFileWhileItsLinesAreRead) {
  testing::FixtureDir dir;
  const auto file = dir.write("lines.txt", "ONE\r\nTWO\r\n");
  const int before = testing::open_file_count();
  TextFileReader reader(file);
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(testing::open_file_count(), before);
  EXPECT_EQ(reader.read_file_line(), "ONE");
  EXPECT_EQ(reader.read_file_line(), "TWO");
  EXPECT_EQ(reader.read_file_line(), std::nullopt);
}

}  // namespace
}  // namespace zentab
