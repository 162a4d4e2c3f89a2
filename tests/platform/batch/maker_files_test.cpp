// The batch commands on makers' files of both formats: every file the
// readers accept in the tests, the fuzz seeds and data/ converts into a file
// the program's own loader reads back sample for sample, and info shows it
// without float noise; the measured tilt against the stated one, and calc
// refusing a pattern's tilt by naming the file, not an option.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pattern/maker_pattern.h"
#include "pattern/pattern_loader.h"
#include "platform/batch/batch_run.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

const std::filesystem::path kSource = ZENTAB_SOURCE_DIR;

// The makers' files of the tests, the fuzz seeds and the sample data.
std::vector<std::filesystem::path> accepted_maker_files() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"tests/pattern/msi", "tests/pattern/nsma", "data"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kSource / folder)) {
      if (is_maker_pattern_file_name(entry.path())) files.push_back(entry.path());
    }
  }
  return files;
}

BatchRequest file_request(BatchCommand command, const std::filesystem::path& file, const char* plane = "V") {
  BatchRequest request;
  request.command = command;
  request.pattern = file.string();
  request.plane = plane;
  return request;
}

// A number with more than two decimals, as float noise prints them.
bool has_noisy_number(const std::string& line) {
  static const std::regex kNoisy(R"(\d\.\d{3,})");
  return std::regex_search(line, kNoisy);
}

TEST(MakerFiles, ConvertWritesFilesTheLoaderReadsBackSampleForSample) {
  ScratchDirectory scratch;
  const std::vector<std::filesystem::path> files = accepted_maker_files();
  ASSERT_GE(files.size(), 10u);
  for (const std::filesystem::path& file : files) {
    const MakerRead read = read_maker_pattern_file(file);
    ASSERT_TRUE(read.pattern) << file << " line " << read.line << ": " << read.error;
    for (const auto& [plane_name, plane] :
         {std::pair{"V", PatternPlane::Vertical}, std::pair{"H", PatternPlane::Horizontal}}) {
      SCOPED_TRACE(file.filename().string() + " plane " + plane_name);
      BatchRequest request = file_request(BatchCommand::Convert, file, plane_name);
      request.output = (scratch.path() / "converted.860").string();
      const BatchOutcome outcome = run_batch_command(request);
      ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
      auto loaded = std::make_unique<PatternData>();
      ASSERT_EQ(load_pattern_file(request.output, *loaded), LoadOutcome::Usable);
      const PatternData expected = maker_pattern_data(*read.pattern, plane);
      EXPECT_EQ(loaded->plane, expected.plane);
      EXPECT_EQ(loaded->gain_dbd, expected.gain_dbd);
      EXPECT_EQ(loaded->frequency_mhz, expected.frequency_mhz);
      ASSERT_EQ(loaded->last_index, expected.last_index);
      for (int slot = 0; slot <= expected.last_index; ++slot) {
        ASSERT_EQ(loaded->sample(slot), expected.sample(slot)) << "slot " << slot;
      }
    }
  }
}

TEST(MakerFiles, InfoTextShowsNoFloatNoiseAndCountsTheFilesLines) {
  for (const std::filesystem::path& file : accepted_maker_files()) {
    for (const char* plane : {"V", "H"}) {
      const BatchOutcome outcome = run_batch_command(file_request(BatchCommand::Info, file, plane));
      ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
      std::istringstream lines(outcome.out);
      for (std::string line; std::getline(lines, line);) {
        // Descriptions are the file's own text.
        if (line.rfind("Description:", 0) == 0 || line.rfind("Model:", 0) == 0) continue;
        EXPECT_FALSE(has_noisy_number(line)) << file.filename() << ": " << line;
      }
      const MakerRead read = read_maker_pattern_file(file);
      ASSERT_TRUE(read.pattern);
      const int lines_of_plane =
          std::string(plane) == "V" ? read.pattern->vertical_lines : read.pattern->horizontal_lines;
      EXPECT_NE(outcome.out.find("Samples:            " + std::to_string(lines_of_plane) + "\n"), std::string::npos)
          << outcome.out;
      BatchRequest json = file_request(BatchCommand::Info, file, plane);
      json.format = "json";
      EXPECT_EQ(nlohmann::json::parse(run_batch_command(json).out)["sample_count"], lines_of_plane);
    }
  }
}

class MakerFileScratch : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = scratch_.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  ScratchDirectory scratch_;
};

const std::string kHorizontal = "HORIZONTAL 4\n0 0\n90 10\n180 25\n270 10\n";

TEST_F(MakerFileScratch, FiguresAsTheFileGivesThemInTextAndExactInJson) {
  const std::filesystem::path file = write(
      "dbi.msi", "NAME X\nFREQUENCY 5.15-5.87 GHz\nGAIN 15.6 dBi (typ)\n" + kHorizontal +
                     "VERTICAL 5\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n");
  const BatchOutcome text = run_batch_command(file_request(BatchCommand::Info, file));
  ASSERT_EQ(text.exit_status, 0) << text.err;
  EXPECT_NE(text.out.find("Frequency:          5150 - 5870 MHz\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Gain:               13.45 dBd\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Tilt in the file:   none\n"), std::string::npos) << text.out;

  BatchRequest json_request = file_request(BatchCommand::Info, file);
  json_request.format = "json";
  const nlohmann::json json = nlohmann::json::parse(run_batch_command(json_request).out);
  EXPECT_EQ(json["frequency_mhz"], 5150);
  EXPECT_EQ(json["frequency_max_mhz"], 5870);
  EXPECT_EQ(static_cast<float>(json["gain_dbd"].get<double>()), 13.45f);

  const std::filesystem::path bare = write("bare.msi", "X\n" + kHorizontal + "VERTICAL 1\n6 0\n");
  const BatchOutcome none = run_batch_command(file_request(BatchCommand::Info, bare));
  EXPECT_NE(none.out.find("Frequency:          none\n"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find("Gain:               none\n"), std::string::npos) << none.out;
}

TEST_F(MakerFileScratch, AStatedTiltThatIsNotTheBeamsEarnsOneWarningLine) {
  const std::filesystem::path file = kSource / "tests/pattern/msi/tilt_electrical.msi";
  BatchRequest calc = file_request(BatchCommand::Calc, file);
  calc.haat = "1000";
  calc.format = "json";
  for (const BatchRequest& request : {file_request(BatchCommand::Info, file), calc}) {
    const BatchOutcome outcome = run_batch_command(request);
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.err, "zentab " + std::string(request.command == BatchCommand::Info ? "info" : "calc") +
                               ": warning: " + file.string() +
                               " states a tilt of -4 degrees, but its vertical samples peak at -6 degrees; the "
                               "measured tilt is used\n");
  }
  EXPECT_EQ(nlohmann::json::parse(run_batch_command(calc).out)["beamtilt_deg"], -6);

  // Within a degree of each other: no word.
  const BatchOutcome close = run_batch_command(file_request(BatchCommand::Info, kSource / "data/S6-512.adf"));
  EXPECT_EQ(close.exit_status, 0);
  EXPECT_EQ(close.err, "");
}

TEST_F(MakerFileScratch, CalcRefusesAPatternsTiltItCannotTakeByNamingTheFile) {
  // The beam 20 degrees down: beyond the -15 that calc takes.
  const std::filesystem::path file =
      write("steep.msi", "NAME STEEP\nTILT 20\n" + kHorizontal + "VERTICAL 5\n0 20\n19 0.75\n20 0\n21 0.75\n90 20\n");
  BatchRequest calc = file_request(BatchCommand::Calc, file);
  calc.haat = "1000";
  const BatchOutcome refused = run_batch_command(calc);
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.err, "zentab calc: " + file.string() +
                             ": its tilt of -20 degrees lies outside what calc takes (-15 to 1 degrees)\n");
  EXPECT_EQ(refused.err.find("--tilt"), std::string::npos);

  // A tilt given on the command line is the user's, and calc takes it.
  calc.tilt = "-8";
  EXPECT_EQ(run_batch_command(calc).exit_status, 0);

  const BatchOutcome info = run_batch_command(file_request(BatchCommand::Info, file));
  EXPECT_EQ(info.exit_status, 0);
  EXPECT_NE(info.out.find("Tilt:               -20 degrees"), std::string::npos) << info.out;
  BatchRequest plot = file_request(BatchCommand::Plot, file);
  plot.output = (scratch_.path() / "steep.png").string();
  EXPECT_EQ(run_batch_command(plot).exit_status, 0);
}

// What the program's own format cannot hold is refused with the reason
// rather than written as a file the program then refuses: a block of 3000
// samples leaves no line for the closing sample, a header line may not run
// past the longest line, a Ctrl-Z ends the file. 2999 samples convert.
TEST_F(MakerFileScratch, ConvertRefusesWhatTheOwnFormatCannotHoldWithTheReason) {
  const auto vertical_block = [](int count) {
    std::string text = "VERTICAL " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
      char line[32];
      std::snprintf(line, sizeof line, "%.2f %.2f\n", i * 0.12, i == 50 ? 0.0 : 10.0);
      text += line;
    }
    return text;
  };
  const std::string fine_vertical = "VERTICAL 5\n0 3\n5 0.75\n6 0\n7 0.75\n90 20\n";
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"NAME FINE\n" + kHorizontal + vertical_block(3000),
       "the plane has 3000 samples; the program's own format holds 2999 and the closing sample at 360"},
      {"NAME " + std::string(40000, 'N') + "\n" + kHorizontal + fine_vertical,
       "the model text has 40000 characters; a line of the program's own format holds 32767"},
      {"NAME A\x1a" "B\n" + kHorizontal + fine_vertical,
       "the model text holds a Ctrl-Z, which ends a file of the program's own format"},
      {"NAME FINE\nCOMMENT " + std::string(32768, 'c') + "\n" + kHorizontal + fine_vertical,
       "the description has 32768 characters; a line of the program's own format holds 32767"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = write("refused.msi", c.text);
    BatchRequest convert = file_request(BatchCommand::Convert, file);
    convert.output = (scratch_.path() / "refused.860").string();
    const BatchOutcome outcome = run_batch_command(convert);
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.err, "zentab convert: " + file.string() + " cannot be written in the program's own format: " +
                               c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(convert.output));
  }

  const std::filesystem::path file = write("fine.msi", "NAME " + std::string(32767, 'N') + "\n" + kHorizontal +
                                                           vertical_block(2999));
  BatchRequest convert = file_request(BatchCommand::Convert, file);
  convert.output = (scratch_.path() / "fine.860").string();
  const BatchOutcome outcome = run_batch_command(convert);
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  auto loaded = std::make_unique<PatternData>();
  ASSERT_EQ(load_pattern_file(convert.output, *loaded), LoadOutcome::Usable);
  EXPECT_EQ(loaded->last_index, 2999);
  EXPECT_EQ(loaded->sample(50), (PatternSample{6, 0}));
  EXPECT_EQ(loaded->model_text.size(), 32767u);
}

}  // namespace
}  // namespace zentab
