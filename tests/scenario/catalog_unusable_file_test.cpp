// A pattern file that cannot be plotted: the user is told which file, and
// after any key goes back to where the file was chosen.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

using Lines = std::vector<std::string>;

const std::vector<DisplayMode> kMode12{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};
const std::vector<DisplayMode> kMode9{DisplayMode::Mode9, DisplayMode::Mode2};

std::string snap(const std::string& name) { return "{snap " + name + "}"; }

void write_file(const std::filesystem::path& file, const Lines& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
}

std::string text_at(const Snapshot& snap, int row, int column, std::size_t length) {
  return snap.row(row).substr(column - 1, length);
}

std::string centred(const std::string& text) {
  const std::size_t left = (80 - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(80 - left - text.size(), ' ');
}

TEST(UnusablePatternFile, CalculateWithoutTheDefaultFileGoesBackToTheMainMenu) {
  ScratchDirectory dir;  // no S6ZENTAB.DAT
  for (const auto& modes : {kMode12, kMode9}) {
    const HeadlessRun run = run_headless("C" + snap("message") + "x" + snap("title"), modes, dir.path());
    const Snapshot& message = run.at("message");
    EXPECT_EQ(message.row(11), centred("Pattern file S6ZENTAB.DAT cannot be opened."));
    EXPECT_EQ(text_at(message, 22, 28, 25), "Press any key to continue");
    EXPECT_EQ(text_at(run.at("title"), 1, 37, 6), "ZENTAB");
    EXPECT_TRUE(run.at("title").shows("(C)alculate range"));
  }
}

struct UnusableCase {
  const char* name;
  Lines file;
  std::string reason;
};

Lines with_rising_samples(int count) {
  Lines lines{"KRN-512", "860", "0", "8.5", "d", "n", "V"};
  for (int i = 1; i <= count; ++i) lines.push_back("  " + std::to_string(i / 10) + "." + std::to_string(i % 10) + "    -3");
  return lines;
}

class UnusableChosenFile : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableChosenFile, IsNamedAndLeadsBackToTheCatalog) {
  const UnusableCase& c = GetParam();
  ScratchDirectory dir;
  write_file(dir.path() / "TEMP.DAT", {"S4-512V.860", "S5-512V.860"});
  write_file(dir.path() / "S5-512V.860", c.file);
  const HeadlessRun run = run_headless(
      "D " + snap("catalog") + "2{Enter}" + snap("message") + "{Esc}" + snap("again"), kMode12, dir.path());
  EXPECT_EQ(run.at("message").row(11), centred("Pattern file S5-512V.860 " + c.reason));
  // Escape on the message is any key; the catalog comes back with its list.
  const Snapshot& again = run.at("again");
  EXPECT_EQ(again.row(2), run.at("catalog").row(2));
  EXPECT_EQ(text_at(again, 30, 25, 30), "DIGITIZED PATTERN FILE CATALOG");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableChosenFile,
    ::testing::Values(UnusableCase{"ends_inside_the_header",
                                   {"KRN-512", "860", "0", "8.5"},
                                   "is not a complete pattern file."},
                      UnusableCase{"header_number_beyond_single_range",
                                   {"KRN-512", "1E39", "0", "8.5", "d", "n", "V", "   90.0    -3"},
                                   "has a bad number in its header."},
                      UnusableCase{"no_nonzero_angle",
                                   {"KRN-512", "860", "0", "8.5", "d", "n", "V", "   0.0    -3", ""},
                                   "holds no pattern samples."},
                      UnusableCase{"more_samples_than_slots", with_rising_samples(3001),
                                   "has more than 3000 samples."}),
    [](const auto& info) { return std::string(info.param.name); });

// The chosen name is a pipe, an endless device or a folder: told at once,
// without waiting on the pipe or reading the device, and the catalog comes back.
TEST(UnusablePatternFile, SpecialFilesAreNotRead) {
  ScratchDirectory dir;
  write_file(dir.path() / "TEMP.DAT", {"S4-512V.860", "S5-512V.860", "S6-512V.860"});
  ASSERT_EQ(mkfifo((dir.path() / "S4-512V.860").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "S5-512V.860");
  std::filesystem::create_directory(dir.path() / "S6-512V.860");
  std::string keys = "D ";
  for (const char* entry : {"1", "2", "3"}) {
    keys += std::string(entry) + "{Enter}" + snap(std::string("message") + entry) + "{Esc}";
  }
  const HeadlessRun run = run_headless(keys + snap("again"), kMode12, dir.path());
  for (const char* entry : {"1", "2", "3"}) {
    const std::string name = "S" + std::to_string(std::stoi(entry) + 3) + "-512V.860";
    EXPECT_EQ(run.at(std::string("message") + entry).row(11),
              centred("Pattern file " + name + " is not a regular file."));
  }
  EXPECT_EQ(text_at(run.at("again"), 30, 25, 30), "DIGITIZED PATTERN FILE CATALOG");
}

// A pattern saved with Unix line ends reads as one line; the message says so
// and how to mend it. A line too long for the format is named too, and its
// longer reason leaves less room for the name.
TEST(UnusablePatternFile, LineEndsAndOverlongLinesAreNamedAsTheCause) {
  ScratchDirectory dir;
  const std::string name = "S6" + std::string(40, 'X') + ".860";
  write_file(dir.path() / "TEMP.DAT", {"S5-512V.860", name});
  std::ofstream(dir.path() / "S5-512V.860", std::ios::binary) << "KRN-512\n860\n0\n8.5\nd\nn\nV\n   0.0    -3\n";
  std::ofstream(dir.path() / name, std::ios::binary) << "KRN-512\r\n" << std::string(40000, '8') << "\r\n";
  const HeadlessRun run = run_headless("D 1{Enter}" + snap("short") + "{Esc}2{Enter}" + snap("long"), kMode12,
                                       dir.path());
  EXPECT_EQ(run.at("short").row(11), centred("Pattern file S5-512V.860 ends its lines with LF only."));
  EXPECT_EQ(run.at("short").row(13), centred("The format needs CR LF line ends (see the README)."));
  EXPECT_EQ(run.at("long").row(11),
            "Pattern file " + name.substr(0, 30) + "... has a line over 32767 characters.");
  EXPECT_EQ(run.at("long").row(13), std::string(80, ' '));
}

TEST(UnusablePatternFile, LongNameIsShortenedToFitTheRow) {
  ScratchDirectory dir;
  const std::string name = "S6" + std::string(70, 'X') + ".860";
  write_file(dir.path() / "TEMP.DAT", {name});
  const HeadlessRun run =
      run_headless("D " + snap("catalog") + "1{Enter}" + snap("message"), kMode12, dir.path());
  const std::string shown = name.substr(0, 32) + "...";
  EXPECT_EQ(run.at("message").row(11), centred("Pattern file " + shown + " cannot be opened."));
  EXPECT_EQ(run.at("message").row(12), std::string(80, ' '));
}

}  // namespace
}  // namespace zentab
