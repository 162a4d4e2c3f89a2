#include "pattern/pattern_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pattern/fixture_files.h"

namespace zentab {
namespace {

using Lines = std::vector<std::string>;

// A sample line in the usual layout: the angle right-aligned in columns 1 to
// 6, the raw level ending in the last column.
std::string sample_line(double angle, double raw_level) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.1f    %6.1f", angle, raw_level);
  return text;
}

Lines header(const std::string& reference = "0", const std::string& plane = "V") {
  return {"KRN-512 TEST", "860", reference, "8.5", "Test pattern", "not kept", plane};
}

Lines with_samples(Lines lines, const Lines& samples) {
  lines.insert(lines.end(), samples.begin(), samples.end());
  return lines;
}

// Samples at every `step` degrees from 0 to `last`, raw level -angle/10.
Lines samples_every(double step, double last) {
  Lines lines;
  for (double angle = 0; angle <= last + 1e-9; angle += step)
    lines.push_back(sample_line(angle, -angle / 10));
  return lines;
}

class LoadPattern : public ::testing::Test {
 protected:
  LoadOutcome load(const Lines& lines, const std::string& name = "PATTERN.DAT") {
    return load_pattern_file(dir_.write_lines(name, lines), pattern_);
  }
  LoadOutcome load_bytes(std::string_view bytes) {
    return load_pattern_file(dir_.write("RAW.DAT", bytes), pattern_);
  }

  PatternSample sample(int slot) const { return pattern_.sample(slot); }

  testing::FixtureDir dir_;
  PatternData pattern_;
};

TEST_F(LoadPattern, StoresTheHeaderFieldsAndSamples) {
  ASSERT_EQ(load({"KRN-512 SLIDE-AIM", "860.1", "-3", "8.5", "Vertical plane", "dropped", "V",
                  sample_line(0, -3), sample_line(90, -12.5), sample_line(180, -45), sample_line(360, -3)}),
            LoadOutcome::Usable);
  EXPECT_EQ(pattern_.model_text, "KRN-512 SLIDE-AIM");
  EXPECT_EQ(pattern_.frequency_mhz, 860.1f);
  EXPECT_EQ(pattern_.reference_level, -3.0f);
  EXPECT_EQ(pattern_.gain_dbd, 8.5f);
  EXPECT_EQ(pattern_.description_text, "Vertical plane");
  EXPECT_EQ(pattern_.plane, "V");
  EXPECT_EQ(pattern_.last_index, 3);
  EXPECT_EQ(sample(0), (PatternSample{0, 0}));
  EXPECT_EQ(sample(1), (PatternSample{90, 9.5f}));
  EXPECT_EQ(sample(2), (PatternSample{180, 40}));
  EXPECT_EQ(sample(3), (PatternSample{360, 0}));  // the last sample at 360 keeps its shape
}

// The closing sample takes the slot of the last sample with a nonzero angle.
TEST_F(LoadPattern, FirstLoadEndingAt358LosesThatPointToTheClosingSample) {
  ASSERT_EQ(load(with_samples(header(), samples_every(2, 358))), LoadOutcome::Usable);
  EXPECT_EQ(pattern_.last_index, 179);
  EXPECT_EQ(sample(178), (PatternSample{356, 35.6f}));
  EXPECT_EQ(sample(179), (PatternSample{360, 0}));
}

TEST_F(LoadPattern, BlankLinesAfterTheLastSampleAreWalkedBack) {
  ASSERT_EQ(load(with_samples(header("12.5"),
                              {sample_line(0, 12.5), sample_line(90, 2.5), sample_line(180, 7.5), "", ""})),
            LoadOutcome::Usable);
  EXPECT_EQ(pattern_.last_index, 2);
  EXPECT_EQ(sample(1), (PatternSample{90, 10}));
  EXPECT_EQ(sample(2), (PatternSample{360, 0}));
  // The blank lines were read as samples at angle 0, level |reference|.
  EXPECT_EQ(sample(3), (PatternSample{0, 12.5f}));
  EXPECT_EQ(sample(4), (PatternSample{0, 12.5f}));
}

TEST_F(LoadPattern, ShorterSecondLoadClosesOnTheOlderAngleInTheNextSlot) {
  ASSERT_EQ(load(with_samples(header(), samples_every(10, 90))), LoadOutcome::Usable);  // 10 samples
  ASSERT_EQ(load(with_samples(header("-1"), {sample_line(0, -3), sample_line(30, -4), sample_line(60, -5),
                                             sample_line(90, -6)})),
            LoadOutcome::Usable);
  // Slot 4 still held the angle 40 of the first file, so nothing was walked back.
  EXPECT_EQ(pattern_.last_index, 4);
  EXPECT_EQ(sample(3), (PatternSample{90, 5}));
  EXPECT_EQ(sample(4), (PatternSample{360, 2}));
  // Slots beyond are the first file's.
  EXPECT_EQ(sample(5), (PatternSample{50, 5}));
  EXPECT_EQ(sample(9), (PatternSample{360, 0}));
}

struct LevelCase {
  const char* reference;
  const char* raw;
  float level;
};

TEST_F(LoadPattern, LevelIsTheDistanceFromTheReferenceClampedAt40) {
  const LevelCase cases[] = {
      {"0", "3", 3},     {"0", "-3", 3},     {"0", "-52", 40},  {"0", "-40", 40},
      {"0", "40.5", 40}, {"-10", "-49", 39}, {"-10", "31", 40}, {"20", "20", 0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(std::string(c.reference) + " / " + c.raw);
    ASSERT_EQ(
        load(with_samples(header(c.reference), {std::string("  45.0      ") + c.raw, sample_line(360, 0)})),
        LoadOutcome::Usable);
    EXPECT_EQ(sample(0).level_db, c.level);
  }
}

TEST_F(LoadPattern, LevelDifferenceUsesTheRawLevelBeforeRounding) {
  // The reference is stored as a single, the raw level is not: 0.1 - 0.1f is not 0.
  ASSERT_EQ(load(with_samples(header("0.1"), {"  10.0       0.1"})), LoadOutcome::Usable);
  EXPECT_EQ(pattern_.levels[0], static_cast<float>(std::abs(0.1 - double{0.1f})));
  EXPECT_NE(pattern_.levels[0], 0.0f);
}

struct FieldCase {
  const char* line;
  float angle;
  float level;
};

TEST_F(LoadPattern, AngleIsTheFirstSixCharactersAndLevelTheLastSix) {
  const FieldCase cases[] = {
      {"90", 90, 90},                    // six characters or fewer feed both fields
      {"  45.0      -12.5", 45, 12.5f},  // the usual layout
      {"1234567", 123456, 234567},       // overlapping fields
      {"  10xy      5", 10, 5},          // the number reading stops at the letters
      {"", 0, 0},                        // a blank line is a sample at angle 0
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(load(with_samples(header(), {c.line, sample_line(360, 0)})), LoadOutcome::Usable);
    EXPECT_EQ(sample(0), (PatternSample{c.angle, std::min(c.level, 40.0f)}));
  }
}

TEST_F(LoadPattern, PlaneLineIsKeptExactly) {
  for (const std::string plane : {"V", "H", "V ", "v"}) {
    ASSERT_EQ(load(with_samples(header("0", plane), samples_every(90, 360))), LoadOutcome::Usable);
    EXPECT_EQ(pattern_.plane, plane);
  }
}

TEST_F(LoadPattern, LastSampleWithoutLineEndIsRead) {
  std::string bytes;
  for (const auto& line : header()) bytes += line + "\r\n";
  bytes += sample_line(0, -1) + "\r\n" + sample_line(120, -2) + "\r\n" + sample_line(240, -3);
  ASSERT_EQ(load_bytes(bytes), LoadOutcome::Usable);
  EXPECT_EQ(pattern_.last_index, 2);
  EXPECT_EQ(sample(1), (PatternSample{120, 2}));
}

Lines rising_samples(int count) {
  Lines samples;
  for (int i = 0; i < count; ++i) samples.push_back(sample_line(0.1 * (i + 1), -1));
  return samples;
}

TEST_F(LoadPattern, AllSlotsFillAndBlankLinesMayFollow) {
  Lines samples = rising_samples(kMaxPatternSamples);
  samples.insert(samples.end(), {"", "", ""});
  ASSERT_EQ(load(with_samples(header(), samples)), LoadOutcome::Usable);
  EXPECT_EQ(pattern_.last_index, kMaxPatternSamples - 1);
  EXPECT_EQ(sample(kMaxPatternSamples - 2).angle_deg, static_cast<float>(0.1 * (kMaxPatternSamples - 1)));
  EXPECT_EQ(sample(kMaxPatternSamples - 1), (PatternSample{360, 1}));
  EXPECT_EQ(sample(kMaxPatternSamples), (PatternSample{0, 0}));
}

// A number that cannot be read or stored ends the reading; what was read stays.
struct StopCase {
  const char* name;
  const char* line;  // the third sample line
  int last_index;
};

TEST_F(LoadPattern, UnreadableSampleEndsTheReading) {
  const StopCase cases[] = {
      {"angle beyond single range", "  1E39       -5", 1},
      {"angle overflow", "1D999        -5", 1},
      {"angle type mismatch", " 1.5%        -5", 1},
      // The angle was stored before the level failed, so its slot is the closing one.
      {"level beyond single range", "  77.0   1E39", 2},
      {"level type mismatch", "  77.0   1.5%", 2},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    pattern_ = PatternData{};
    ASSERT_EQ(
        load(with_samples(header(), {sample_line(0, -1), sample_line(50, -2), c.line, sample_line(300, -4)})),
        LoadOutcome::Usable);
    EXPECT_EQ(pattern_.last_index, c.last_index);
    EXPECT_EQ(sample(c.last_index), (PatternSample{360, 1}));
    EXPECT_EQ(sample(3), (PatternSample{}));  // nothing after the failure was read
  }
}

void expect_same_pattern(const PatternData& actual, const PatternData& expected) {
  EXPECT_EQ(actual.model_text, expected.model_text);
  EXPECT_EQ(actual.frequency_mhz, expected.frequency_mhz);
  EXPECT_EQ(actual.reference_level, expected.reference_level);
  EXPECT_EQ(actual.gain_dbd, expected.gain_dbd);
  EXPECT_EQ(actual.description_text, expected.description_text);
  EXPECT_EQ(actual.plane, expected.plane);
  EXPECT_EQ(actual.angles, expected.angles);
  EXPECT_EQ(actual.levels, expected.levels);
  EXPECT_EQ(actual.last_index, expected.last_index);
}

struct UnusableCase {
  const char* name;
  std::string bytes;
  LoadOutcome outcome;
};

std::string crlf(const Lines& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string lf_only(const Lines& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\n";
  return bytes;
}

// The previous pattern stays whole, header included, and the file is closed.
TEST_F(LoadPattern, UnusableFileLeavesThePreviousPatternWhole) {
  const UnusableCase cases[] = {
      {"empty file", "", LoadOutcome::IncompleteHeader},
      {"ends inside the header", crlf({"KRN", "860", "0", "8.5", "Only five lines"}),
       LoadOutcome::IncompleteHeader},
      {"ends before the plane line", crlf({"KRN", "860", "0", "8.5", "d", "n"}),
       LoadOutcome::IncompleteHeader},
      {"frequency beyond single range",
       crlf(with_samples({"KRN", "1E39", "0", "8.5", "d", "n", "V"}, samples_every(90, 360))),
       LoadOutcome::BadHeaderNumber},
      {"reference overflow",
       crlf(with_samples({"KRN", "860", "1E999", "8.5", "d", "n", "V"}, samples_every(90, 360))),
       LoadOutcome::BadHeaderNumber},
      {"line feeds alone", lf_only(with_samples(header(), samples_every(90, 360))),
       LoadOutcome::LineFeedsOnly},
      {"line feeds alone in a short file", lf_only({"KRN", "860"}), LoadOutcome::LineFeedsOnly},
      {"more samples than slots", crlf(with_samples(header(), rising_samples(kMaxPatternSamples + 1))),
       LoadOutcome::TooManySamples},
      {"a sample after blank lines past the last slot",
       crlf(with_samples(header(), with_samples(rising_samples(kMaxPatternSamples), {"", "  10.0   -3"}))),
       LoadOutcome::TooManySamples},
      {"overlong header line", crlf({"KRN", std::string(kLongestLine + 1, '8'), "0", "8.5", "d", "n", "V"}),
       LoadOutcome::LineTooLong},
      {"overlong sample line", crlf(with_samples(header(), {sample_line(0, -1), std::string(40000, ' ') + "-3"})),
       LoadOutcome::LineTooLong},
      {"larger than any pattern file",
       crlf(with_samples(header(), {sample_line(0, -1), sample_line(90, -2)})) +
           std::string(kLargestTextFile, '\0'),
       LoadOutcome::TooLarge},
      {"no samples on a fresh slot 0", crlf(header()), LoadOutcome::NoSampleAngle},
      {"only angle 0", crlf(with_samples(header(), {sample_line(0, -1), "", sample_line(0, -2)})),
       LoadOutcome::NoSampleAngle},
  };
  for (const UnusableCase& c : cases) {
    SCOPED_TRACE(c.name);
    pattern_ = PatternData{};
    ASSERT_EQ(load(with_samples(header("-2", "H"), {sample_line(0, -3), sample_line(180, -4)})),
              LoadOutcome::Usable);
    // Slot 0 and every slot the unusable file could reach must hold angle 0.
    pattern_.angles[0] = 0;
    pattern_.angles[1] = 0;
    const PatternData before = pattern_;
    const int open_before = testing::open_file_count();
    EXPECT_EQ(load_bytes(c.bytes), c.outcome);
    expect_same_pattern(pattern_, before);
    EXPECT_EQ(testing::open_file_count(), open_before);
  }
}

TEST_F(LoadPattern, MissingOrSpecialFileIsNotReadAndTheSystemsReasonIsKept) {
  ASSERT_EQ(load(with_samples(header(), samples_every(90, 360))), LoadOutcome::Usable);
  const PatternData before = pattern_;
  ASSERT_EQ(mkfifo((dir_.path() / "PIPE.DAT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "ZERO.DAT");
  std::filesystem::create_symlink("LOOP.DAT", dir_.path() / "LOOP.DAT");
  dir_.write_lines("PLAIN", {"x"});
  struct Case {
    std::filesystem::path name;
    LoadOutcome outcome;
    std::string open_failure;  // what the loader says the system gave as the reason
  };
  const Case cases[] = {
      {dir_.path() / "MISSING.DAT", LoadOutcome::CannotOpen, "No such file or directory"},
      {"", LoadOutcome::CannotOpen, "No such file or directory"},
      {dir_.path() / "PLAIN" / "S6.DAT", LoadOutcome::CannotOpen, "Not a directory"},
      {dir_.path() / "LOOP.DAT", LoadOutcome::CannotOpen, "Too many levels of symbolic links"},
      {dir_.path() / std::string(5000, 'S'), LoadOutcome::CannotOpen, "File name too long"},
      {dir_.path(), LoadOutcome::NotRegularFile, ""},
      {dir_.path() / "PIPE.DAT", LoadOutcome::NotRegularFile, ""},
      {dir_.path() / "ZERO.DAT", LoadOutcome::NotRegularFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.string().substr(0, 200));
    std::string open_failure;
    EXPECT_EQ(load_pattern_file(c.name, pattern_, &open_failure), c.outcome);
    EXPECT_EQ(open_failure, c.open_failure);
    EXPECT_EQ(load_pattern_file(c.name, pattern_), c.outcome);
    expect_same_pattern(pattern_, before);
  }
}

TEST_F(LoadPattern, FileWithoutSamplesClosesOnTheOlderAngleInSlot0) {
  ASSERT_EQ(load(with_samples(header(), {sample_line(30, -2), sample_line(60, -3)})), LoadOutcome::Usable);
  ASSERT_EQ(load(header("5", "H")), LoadOutcome::Usable);
  EXPECT_EQ(pattern_.plane, "H");
  EXPECT_EQ(pattern_.last_index, 0);
  EXPECT_EQ(sample(0), (PatternSample{360, 2}));
}

TEST(LoadPatternByName, LoadsTheNamedFileFromTheCurrentDirectory) {
  testing::FixtureDir dir;
  dir.write_lines("S6ZENTAB.DAT", with_samples(header("0", "V"), samples_every(45, 360)));
  testing::InDirectory inside(dir.path());
  PatternData pattern;
  EXPECT_EQ(load_pattern_file("S6ZENTAB.DAT", pattern), LoadOutcome::Usable);
  EXPECT_EQ(pattern.last_index, 8);
  // The name goes to the platform unchanged.
  EXPECT_EQ(load_pattern_file("s6zentab.dat", pattern), LoadOutcome::CannotOpen);
}

}  // namespace
}  // namespace zentab
