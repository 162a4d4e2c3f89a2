// The pattern catalog through the whole program: title screen, "D", product
// screen, catalog. Catalog fixtures name files that do not exist, so a chosen
// entry shows up in the message about the file that cannot be opened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/headless_run.h"
#include "support/layouts.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

using testing::padded;

using Lines = std::vector<std::string>;

const std::vector<DisplayMode> kMode12{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2};
const std::vector<DisplayMode> kMode9{DisplayMode::Mode9, DisplayMode::Mode2};

constexpr int kPromptRow = 28;  // mode 12
constexpr int kHeadingRow = 30;
const std::string kPrompt = "Select number of desired file:";
const std::string kHeading = "DIGITIZED PATTERN FILE CATALOG";

std::string snap(const std::string& name) { return "{snap " + name + "}"; }

// From the title screen to the catalog: "D", then any key on the product screen.
const std::string kToCatalog = "D" + snap("product") + " ";

void write_catalog(const std::filesystem::path& dir, const Lines& lines) {
  std::ofstream file(dir / "TEMP.DAT", std::ios::binary);
  for (const auto& line : lines) file << line << "\r\n";
}

Lines numbered_entries(int count) {
  Lines lines{"CATALOG OF TEST FILES"};
  for (int i = 1; i <= count; ++i) lines.push_back("E" + std::to_string(i) + ".860");
  return lines;
}

std::string text_at(const Snapshot& snap, int row, int column, std::size_t length) {
  return snap.row(row).substr(column - 1, length);
}

bool shows_catalog(const Snapshot& snap, int heading_row = kHeadingRow) {
  return text_at(snap, heading_row, 25, kHeading.size()) == kHeading;
}

std::string chosen_message(const std::string& name) { return "Pattern file " + name + " cannot be opened."; }

TEST(CatalogListing, DescribesEachRetainedNameFromItsCharacters) {
  ScratchDirectory dir;
  write_catalog(dir.path(), {"KRN-512 FILES", "S3-512V.860", "S8-512H.860", "SA.860", "S0-512V.860 ",
                             "S0-512V.860", "S.-512V.860", "README.TXT"});
  const HeadlessRun run = run_headless(kToCatalog + snap("catalog") + "{Esc}", kMode12, dir.path());
  const Snapshot& catalog = run.at("catalog");

  EXPECT_EQ(catalog.row(1), padded(" 1. S3-512V.860 - KRN-512 Vert pattern at 860 MHz, 3 degrees downtilt"));
  EXPECT_EQ(catalog.row(2), padded(" 2. S8-512H.860 - KRN-512 Horiz pattern at 860 MHz, 8 degrees downtilt"));
  EXPECT_EQ(catalog.row(3), padded(" 3. SA.860 - KRN.860pattern at 860 MHz"));
  EXPECT_EQ(catalog.row(4), padded(" 4. S0-512V.860 - KRN-512 Vert pattern at 860 MHz"));
  EXPECT_EQ(catalog.row(5), padded(" 5. S.-512V.860 - KRN-512 Vert pattern at 860 MHz"));
  EXPECT_EQ(catalog.row(6), padded(""));
  EXPECT_EQ(catalog.row(kPromptRow), padded(std::string(24, ' ') + kPrompt));
  EXPECT_EQ(catalog.row(kHeadingRow), padded(std::string(24, ' ') + kHeading));
  EXPECT_EQ(catalog.colour_at(kHeadingRow, 25), 'b');
  EXPECT_EQ(catalog.colour_at(1, 2), 'f');
  EXPECT_EQ(catalog.colour_at(kPromptRow, 25), 'f');
}

TEST(CatalogListing, TwentyFiveRowLayoutAndNoColourInMode2) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(2));
  for (const auto& modes : {kMode9, std::vector<DisplayMode>{DisplayMode::Mode2}}) {
    const Snapshot catalog =
        run_headless(kToCatalog + snap("catalog") + "{Esc}", modes, dir.path()).at("catalog");
    ASSERT_EQ(catalog.text.size(), 25u);
    EXPECT_EQ(catalog.row(2), padded(" 2. E2.860 - KRN.860pattern at 860 MHz, 2 degrees downtilt"));
    EXPECT_EQ(text_at(catalog, 23, 25, kPrompt.size()), kPrompt);
    EXPECT_EQ(text_at(catalog, 25, 25, kHeading.size()), kHeading);
    EXPECT_EQ(catalog.colour_at(25, 25), modes.front() == DisplayMode::Mode2 ? '1' : 'b');
  }
}

TEST(CatalogListing, EntriesBelowThePromptRowAreNotListedButCanBeChosen) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(40));
  const HeadlessRun run =
      run_headless(kToCatalog + snap("catalog") + "33{Enter}" + snap("chosen"), kMode12, dir.path());
  const Snapshot& catalog = run.at("catalog");
  EXPECT_EQ(text_at(catalog, 27, 1, 11), "27. E27.860");
  EXPECT_EQ(catalog.row(kPromptRow), padded(std::string(24, ' ') + kPrompt));
  EXPECT_EQ(catalog.row(29), padded(""));
  EXPECT_TRUE(run.at("chosen").shows(chosen_message("E33.860")));
}

TEST(CatalogListing, LongNamesAreCutAtTheScreenEdgeInsteadOfWrapping) {
  ScratchDirectory dir;
  Lines lines = numbered_entries(21);
  const std::string long_name = "S5" + std::string(150, 'Y') + ".860";
  lines.push_back(long_name);
  write_catalog(dir.path(), lines);
  const HeadlessRun run = run_headless(kToCatalog + snap("catalog"), kMode9, dir.path());
  const Snapshot& catalog = run.at("catalog");
  EXPECT_EQ(text_at(catalog, 1, 1, 10), " 1. E1.860") << "nothing scrolled off the top";
  EXPECT_EQ(catalog.row(22), ("22. " + long_name).substr(0, 80));
  EXPECT_EQ(catalog.row(23), padded(std::string(24, ' ') + kPrompt));
  EXPECT_TRUE(shows_catalog(catalog, 25));
}

struct ChoiceCase {
  const char* name;
  int entries;
  std::string keys;
  std::string chosen;  // empty: the entry is refused
};

class CatalogChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CatalogChoice, ChoosesTheRoundedEntryOrAsksAgain) {
  const ChoiceCase& c = GetParam();
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(c.entries));
  const HeadlessRun run = run_headless(
      kToCatalog + snap("catalog") + c.keys + snap("typed") + "{Enter}" + snap("after"), kMode12, dir.path());
  const Snapshot& after = run.at("after");
  if (c.chosen.empty()) {
    ASSERT_TRUE(shows_catalog(after));
    // The prompt's blanks wiped the echo from column 56 to 72.
    EXPECT_EQ(after.row(kPromptRow), padded(std::string(24, ' ') + kPrompt));
    if (!c.keys.empty()) {
      EXPECT_NE(run.at("typed").row(kPromptRow), after.row(kPromptRow));
    }
  } else {
    EXPECT_TRUE(after.shows(chosen_message(c.chosen))) << after.row(11);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CatalogChoice,
    ::testing::Values(ChoiceCase{"two", 5, "2", "E2.860"}, ChoiceCase{"two_point_four", 5, "2.4", "E2.860"},
                      ChoiceCase{"blank_then_two", 5, " 2", "E2.860"}, ChoiceCase{"two_x", 5, "2x", "E2.860"},
                      ChoiceCase{"half_rounds_down_to_even", 5, "2.5", "E2.860"},
                      ChoiceCase{"half_rounds_up_to_even", 5, "3.5", "E4.860"},
                      ChoiceCase{"last_entry", 5, "5", "E5.860"},
                      ChoiceCase{"backspace_is_kept_in_the_entry", 5, "1{Backspace}2", "E1.860"},
                      ChoiceCase{"zero_point_five", 5, "0.5", ""}, ChoiceCase{"zero", 5, "0", ""},
                      ChoiceCase{"letters", 5, "x", ""}, ChoiceCase{"five_point_two", 5, "5.2", ""},
                      ChoiceCase{"five_of_four", 4, "5", ""},
                      ChoiceCase{"five_point_two_of_four", 4, "5.2", ""},
                      ChoiceCase{"range_test_before_rounding", 2, "2.4", ""},
                      ChoiceCase{"type_mismatch", 5, "1.5%", ""}, ChoiceCase{"empty", 5, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogKeys, EveryKeyIsEchoedOneColumnFurther) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(4));
  const HeadlessRun run = run_headless(
      kToCatalog + snap("catalog") + "1{Backspace}x{Up}2" + snap("typed") + "{Enter}" + snap("after"),
      kMode12, dir.path());
  const Snapshot& typed = run.at("typed");
  // The Up arrow echoes as its two characters, the second of which the next key covers.
  EXPECT_EQ(text_at(typed, kPromptRow, 56, 1), "1");
  EXPECT_EQ(text_at(typed, kPromptRow, 58, 1), "x");
  EXPECT_EQ(text_at(typed, kPromptRow, 60, 2), "2 ");
  EXPECT_TRUE(run.at("after").shows(chosen_message("E1.860")));
}

TEST(CatalogKeys, KeysThatWouldEchoPastColumn80AreNotTaken) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(4));
  // 25 keys fill columns 56 to 80; the next ones are dropped, Enter still works.
  const std::string keys = "3" + std::string(24, ' ') + "99";
  const HeadlessRun run = run_headless(
      kToCatalog + snap("catalog") + keys + snap("typed") + "{Enter}" + snap("after"), kMode12, dir.path());
  const Snapshot& typed = run.at("typed");
  EXPECT_EQ(text_at(typed, kPromptRow, 56, 1), "3");
  EXPECT_EQ(typed.row(kPromptRow + 1), padded("")) << "nothing wrapped onto the next row";
  EXPECT_TRUE(shows_catalog(typed));
  EXPECT_TRUE(run.at("after").shows(chosen_message("E3.860")));
}

TEST(CatalogKeys, RefusedEntryLeavesEchoesBeyondColumn72) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(4));
  const std::string keys = "9" + std::string(17, ' ') + "abc";  // the "a" lands in column 74
  const HeadlessRun run = run_headless(
      kToCatalog + snap("catalog") + keys + "{Enter}" + snap("after") + "2{Enter}" + snap("chosen"), kMode12,
      dir.path());
  EXPECT_EQ(text_at(run.at("after"), kPromptRow, 56, 25), std::string(18, ' ') + "abc    ");
  EXPECT_TRUE(run.at("chosen").shows(chosen_message("E2.860")));
}

TEST(CatalogEscape, GoesBackToTheTitleScreen) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(3));
  const HeadlessRun run =
      run_headless(kToCatalog + snap("catalog") + "2{Esc}" + snap("title"), kMode12, dir.path());
  const Snapshot& title = run.at("title");
  EXPECT_EQ(text_at(title, 1, 37, 6), "ZENTAB");
  EXPECT_TRUE(title.shows("(D)isplay patterns"));
  EXPECT_FALSE(title.shows(kHeading));
}

TEST(CatalogMissingFile, FirstVisitListsNothingAndOnlyEscapeLeadsOn) {
  ScratchDirectory dir;  // no TEMP.DAT
  const HeadlessRun run = run_headless(kToCatalog + snap("catalog") + "1{Enter}" + snap("refused") +
                                           "0{Enter}" + snap("again") + "{Esc}" + snap("title"),
                                       kMode12, dir.path());
  const Snapshot& catalog = run.at("catalog");
  for (int row = 1; row < kPromptRow; ++row) EXPECT_EQ(catalog.row(row), padded("")) << "row " << row;
  EXPECT_TRUE(shows_catalog(run.at("refused")));
  EXPECT_TRUE(shows_catalog(run.at("again")));
  EXPECT_EQ(text_at(run.at("title"), 1, 37, 6), "ZENTAB");
}

// What is wrong with the catalog file is said in a note under the list, in
// light red, and the screen works as usual.
struct CatalogNoteCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make_catalog;
  int listed;  // entries listed above the note
  std::string note;
};

class CatalogNote : public ::testing::TestWithParam<CatalogNoteCase> {};

TEST_P(CatalogNote, NamesTheCauseUnderTheList) {
  const CatalogNoteCase& c = GetParam();
  ScratchDirectory dir;
  c.make_catalog(dir.path() / "TEMP.DAT");
  const HeadlessRun run = run_headless(kToCatalog + snap("catalog") + "{Esc}" + snap("title"), kMode12, dir.path());
  const Snapshot& catalog = run.at("catalog");
  ASSERT_TRUE(shows_catalog(catalog));
  for (int row = 1; row <= c.listed; ++row) EXPECT_EQ(text_at(catalog, row, 5, 2), "E" + std::to_string(row));
  EXPECT_EQ(catalog.row(c.listed + 1), padded(""));
  EXPECT_EQ(catalog.row(c.listed + 2), padded(c.note));
  EXPECT_EQ(catalog.colour_at(c.listed + 2, 1), 'c');
  EXPECT_EQ(catalog.colour_at(kPromptRow, 25), 'f');
  EXPECT_EQ(text_at(run.at("title"), 1, 37, 6), "ZENTAB");
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CatalogNote,
    ::testing::Values(
        CatalogNoteCase{"line_feeds_alone",
                        [](const auto& file) { write_bytes(file, "E1.860\nE2.860\n"); }, 0,
                        "TEMP.DAT ends its lines with LF only. It needs CR LF."},
        CatalogNoteCase{"pipe", [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, 0,
                        "TEMP.DAT is not a regular file."},
        CatalogNoteCase{"endless_device",
                        [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }, 0,
                        "TEMP.DAT is not a regular file."},
        CatalogNoteCase{"overlong_line_after_two_entries",
                        [](const auto& file) {
                          write_bytes(file, "E1.860\r\nE2.860\r\n" + std::string(33000, 'x') + "\r\nE3.860\r\n");
                        },
                        2, "TEMP.DAT has a line over 32767 characters."},
        CatalogNoteCase{"too_large", [](const auto& file) {
                          std::string bytes = "E1.860\r\n";
                          while (bytes.size() <= (5 << 20)) bytes += "NOT A PATTERN FILE\r\n";
                          write_bytes(file, bytes);
                        },
                        1, "TEMP.DAT is larger than 4 MB."}),
    [](const auto& info) { return std::string(info.param.name); });

// Passes keys on and removes a file once a given key has been taken, as if
// the user deleted it while the program runs.
class RemovesFileAfterKey : public Backend {
 public:
  RemovesFileAfterKey(Backend& inner, std::filesystem::path file, std::string key)
      : inner_(inner), file_(std::move(file)), key_(std::move(key)) {}
  void present(const Display& display) override { inner_.present(display); }
  void reading_key(const Display& display) override { inner_.reading_key(display); }
  std::optional<std::string> take_key() override {
    auto key = inner_.take_key();
    if (key == key_) std::filesystem::remove(file_);
    return key;
  }
  void idle(const Display& display) override { inner_.idle(display); }
  bool pause(const Display& display, double seconds) override { return inner_.pause(display, seconds); }
  double now_seconds() override { return inner_.now_seconds(); }
  void program_ended(const Display& display, int status) override { inner_.program_ended(display, status); }

 private:
  Backend& inner_;
  std::filesystem::path file_;
  std::string key_;
};

TEST(CatalogMissingFile, LaterVisitKeepsTheListOfTheLastRead) {
  ScratchDirectory dir;
  write_catalog(dir.path(), numbered_entries(3));
  const auto program = [&](Backend& backend, const std::vector<DisplayMode>& modes) {
    RemovesFileAfterKey removing(backend, dir.path() / "TEMP.DAT", "\x1b");
    return run_program(removing, modes).exit_status;
  };
  const HeadlessRun run = run_headless_program(
      program, kToCatalog + snap("first") + "{Esc}D " + snap("second") + "3{Enter}" + snap("chosen"), kMode12,
      dir.path());
  ASSERT_FALSE(std::filesystem::exists(dir.path() / "TEMP.DAT"));
  EXPECT_EQ(run.at("second").row(3), run.at("first").row(3));
  EXPECT_EQ(text_at(run.at("second"), 3, 1, 10), " 3. E3.860");
  EXPECT_TRUE(run.at("chosen").shows(chosen_message("E3.860")));
}

// The sample data that comes with the program: the catalog leads to a plot.
TEST(CatalogSampleData, ChosenFileIsPlottedWithItsName) {
  const HeadlessRun run = run_headless(kToCatalog + snap("catalog") + "1{Enter}" + snap("plot"), kMode12);
  const Snapshot& catalog = run.at("catalog");
  EXPECT_EQ(catalog.row(1), padded(" 1. S3-512V.860 - KRN-512 Vert pattern at 860 MHz, 3 degrees downtilt"));
  EXPECT_EQ(catalog.row(7), padded(" 7. S3-512H.860 - KRN-512 Horiz pattern at 860 MHz, 3 degrees downtilt"));
  const Snapshot& plot = run.at("plot");
  EXPECT_EQ(text_at(plot, 1, 1, 25), "-Model: KRN-512 SLIDE-AIM");
  EXPECT_EQ(text_at(plot, 2, 68, 11), "S3-512V.860");
}

}  // namespace
}  // namespace zentab
