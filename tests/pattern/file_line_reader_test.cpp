#include "pattern/file_line_reader.h"

#include <gtest/gtest.h>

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

TEST(ReadFileLineLimits, OverlongLineKeepsItsStartAndTheNextLineStaysIntact) {
  const std::string bytes = std::string(kLongestLine + 500, 'x') + "y\r\nNEXT";
  const Lines lines = split_file_lines(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kLongestLine, 'x'));
  EXPECT_EQ(lines[1], "NEXT");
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

TEST(TextFileReader, ClosesItsFileWhenItGoesOutOfScope) {
  testing::FixtureDir dir;
  const auto file = dir.write("lines.txt", "ONE\r\nTWO\r\n");
  const int before = testing::open_file_count();
  {
    TextFileReader reader(file);
    ASSERT_TRUE(reader.is_open());
    EXPECT_EQ(testing::open_file_count(), before + 1);
    reader.read_file_line();  // stops half-way through the file
  }
  EXPECT_EQ(testing::open_file_count(), before);
}

}  // namespace
}  // namespace zentab
