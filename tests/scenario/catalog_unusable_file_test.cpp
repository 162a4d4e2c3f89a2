// A pattern file that cannot be plotted: the user is told which file, and
// after any key goes back to where the file was chosen.

#include <gtest/gtest.h>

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

std::string snap(const std::string& name) { return "{snap " + name + "}{wait 5}"; }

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
                                   "holds no pattern samples."}),
    [](const auto& info) { return std::string(info.param.name); });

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
