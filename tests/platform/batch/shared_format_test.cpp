// The batch commands on files of the shared plain-text pattern format:
// info's extra keys, the plot's beam where the pattern points, calc with the
// pattern's own beamwidth and tilt, and convert into the program's format.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "coverage/coverage_geometry.h"
#include "pattern/msi_pattern.h"
#include "pattern/pattern_loader.h"
#include "platform/batch/batch_run.h"
#include "support/binary_run.h"
#include "support/png_reader.h"
#include "support/snapshot_files.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ZENTAB_SOURCE_DIR) / "tests/pattern/msi";

BatchRequest pattern_request(BatchCommand command, const std::string& file) {
  BatchRequest request;
  request.command = command;
  request.pattern = (kFixtures / file).string();
  request.format = "json";
  return request;
}

TEST(SharedFormatInfo, AddsWhatTheFileSaysBesideWhatItMeasures) {
  const BatchOutcome outcome = run_batch_command(pattern_request(BatchCommand::Info, "tilt_electrical.msi"));
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(outcome.out);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"model_text", "frequency_mhz", "frequency_max_mhz", "gain_dbd", "description_text", "plane",
                                            "sample_count", "tilt_deg", "peak_angle_deg", "peak_level_db",
                                            "beamwidth_deg", "make", "name", "file_tilt_deg", "file_v_width_deg",
                                            "front_to_back_db"}));
  EXPECT_EQ(json["tilt_deg"], -6);       // where the samples peak
  EXPECT_EQ(json["file_tilt_deg"], -4);  // TILT ELECTRICAL 4, as stated: down is negative
  EXPECT_TRUE(json["frequency_max_mhz"].is_null());
  EXPECT_TRUE(json["file_v_width_deg"].is_null());
  EXPECT_EQ(json["peak_angle_deg"], 6);
  EXPECT_NEAR(json["beamwidth_deg"].get<double>(), 4.4434, 0.05);
  EXPECT_EQ(json["front_to_back_db"], 25);
}

// Where the outline reaches farthest from the antenna (the left edge,
// half-way up) lies the beam; for a tilt of 6 degrees down its direction
// is 6 degrees below the horizon on the screen.
TEST(SharedFormatPlot, OutermostPointOfTheCurveLiesInTheTiltsDirection) {
  // Both formats, each with its beam 6 degrees down: the NSMA/TIA file
  // writes it at an elevation of -6.
  for (const std::filesystem::path& file :
       {kFixtures / "downtilt_sidelobe.msi", kFixtures / "../nsma/beam_six_down.adf"}) {
    ScratchDirectory scratch;
    BatchRequest request = pattern_request(BatchCommand::Plot, "");
    request.pattern = file.string();
    request.output = (scratch.path() / "plot.png").string();
    const BatchOutcome outcome = run_batch_command(request);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    const std::optional<RgbImage> picture = read_png(scratch.path() / "plot.png");
    ASSERT_TRUE(picture);
    const Rgb outline{0xFF, 0xFF, 0x55};  // colour 14
    const double antenna_y = (picture->height_px - 1) / 2.0;
    double farthest = 0;
    double direction_deg = 0;
    for (int y = 0; y < picture->height_px; ++y) {
      for (int x = 0; x < picture->width_px; ++x) {
        if (!(picture->pixels[static_cast<std::size_t>(y * picture->width_px + x)] == outline)) continue;
        const double dx = x;
        const double dy = (y - antenna_y) * (640.0 / 480.0) * (479.0 / 639.0);  // back to equal world units
        if (std::hypot(dx, dy) > farthest) {
          farthest = std::hypot(dx, dy);
          direction_deg = std::atan2(-dy, dx) * 180 / M_PI;
        }
      }
    }
    EXPECT_NEAR(direction_deg, -6, 1.0) << file.filename();
  }
}

TEST(SharedFormatCalc, TakesThePatternsBeamwidthAndTiltUnlessGiven) {
  BatchRequest request = pattern_request(BatchCommand::Calc, "downtilt_sidelobe.msi");
  request.haat = "1000";
  const nlohmann::json measured = nlohmann::json::parse(run_batch_command(request).out);
  EXPECT_EQ(measured["beamtilt_deg"], -6);
  EXPECT_NEAR(measured["beamwidth_deg"].get<double>(), 4.4434, 0.05);
  const MsiMeasures measures = measure_msi_pattern(*read_msi_file(kFixtures / "downtilt_sidelobe.msi").pattern);
  const CoverageResult expected = compute_coverage({1000, *measures.beamwidth_deg, -6}, 3.14156f);
  EXPECT_EQ(static_cast<float>(measured["lower_point_mi"].get<double>()), expected.lower_point_mi);

  request.beamwidth = "7";
  request.tilt = "-8";
  const nlohmann::json given = nlohmann::json::parse(run_batch_command(request).out);
  EXPECT_EQ(given["beamwidth_deg"], 7);
  EXPECT_EQ(given["beamtilt_deg"], -8);
}

TEST(SharedFormatConvert, TheProgramsLoaderReadsTheSameSamplesBack) {
  ScratchDirectory scratch;
  for (const auto& [plane_name, plane] : {std::pair{"V", PatternPlane::Vertical}, std::pair{"H", PatternPlane::Horizontal}}) {
    BatchRequest request = pattern_request(BatchCommand::Convert, "downtilt_sidelobe.msi");
    request.plane = plane_name;
    request.output = (scratch.path() / (std::string("S6-CONV") + plane_name + ".860")).string();
    const BatchOutcome outcome = run_batch_command(request);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;

    const std::string text = [&] {
      std::ifstream file(request.output, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "ZENTAB SAMPLES KRN-900 TEST PANEL");
    // Right-aligned fields: the angle in columns 1 to 6, the level ending the line.
    EXPECT_NE(text.find(plane == PatternPlane::Vertical ? "\r\n     6        0\r\n" : "\r\n   180       25\r\n"),
              std::string::npos);

    auto loaded = std::make_unique<PatternData>();
    ASSERT_EQ(load_pattern_file(request.output, *loaded), LoadOutcome::Usable);
    const PatternData expected = msi_pattern_data(*read_msi_file(kFixtures / "downtilt_sidelobe.msi").pattern, plane);
    EXPECT_EQ(loaded->plane, plane_name);
    EXPECT_EQ(loaded->gain_dbd, expected.gain_dbd);
    EXPECT_EQ(loaded->frequency_mhz, expected.frequency_mhz);
    ASSERT_EQ(loaded->last_index, expected.last_index);
    for (int slot = 0; slot <= expected.last_index; ++slot) EXPECT_EQ(loaded->sample(slot), expected.sample(slot)) << slot;
  }
}

TEST(SharedFormatErrors, BadFilesExitOneWithFileLineAndReason) {
  ScratchDirectory scratch;
  const std::filesystem::path bad = scratch.path() / "short.msi";
  std::ofstream(bad) << "NAME X\nHORIZONTAL 2\n0 0\n";
  for (const BatchCommand command : {BatchCommand::Info, BatchCommand::Plot, BatchCommand::Convert}) {
    BatchRequest request;
    request.command = command;
    request.pattern = bad.string();
    request.output = (scratch.path() / "out.png").string();
    const BatchOutcome outcome = run_batch_command(request);
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_NE(outcome.err.find(bad.string() + ": line 2: the HORIZONTAL block has 1 of its 2 lines"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out.png"));

  BatchRequest own = pattern_request(BatchCommand::Convert, "../../../data/S6-512V.860");
  own.output = (scratch.path() / "x.860").string();
  const BatchOutcome refused = run_batch_command(own);
  EXPECT_EQ(refused.exit_status, 2);
  EXPECT_NE(refused.err.find("is not a .msi, .pln, .adf or .nsm file"), std::string::npos);
}

// zentab --pattern FILE: Calculate range plots that file, with the rays at its
// tilt, the same picture as the batch plot draws; a bad file gets the
// program's unusable-pattern message.
TEST(PatternOption, CalculateRangePlotsTheNamedFile) {
  ScratchDirectory scratch;
  const std::string file = (kFixtures / "downtilt_sidelobe.msi").string();
  const BinaryOutcome run = run_binary(
      ZENTAB_BINARY, {"--headless", "--keys", "C{snap plot}", "--snapshots", "shots", "--pattern", file},
      scratch.path(), scratch.path());
  EXPECT_EQ(run.exit_status, 3) << run.err;
  const std::optional<Snapshot> screen = read_snapshot(scratch.path() / "shots", "plot");
  ASSERT_TRUE(screen);

  BatchRequest request = pattern_request(BatchCommand::Plot, "downtilt_sidelobe.msi");
  request.calculate = true;
  request.output = (scratch.path() / "plot.png").string();
  ASSERT_EQ(run_batch_command(request).exit_status, 0);
  const std::optional<RgbImage> picture = read_png(scratch.path() / "plot.png");
  ASSERT_TRUE(picture);
  // Below the site entry panel (text rows 3 to 14) the screen is the plot.
  for (int y = 14 * 16; y < screen->height_px; ++y) {
    for (int x = 0; x < screen->width_px; ++x) {
      ASSERT_EQ(picture->pixels[static_cast<std::size_t>(y * screen->width_px + x)], screen->pixel(x, y)) << x << ", " << y;
    }
  }

  std::ofstream(scratch.path() / "bad.msi") << "NAME X\nGAIN 1\n";
  const BinaryOutcome bad = run_binary(
      ZENTAB_BINARY, {"--headless", "--keys", "C{snap message}", "--snapshots", "shots", "--pattern", "bad.msi"},
      scratch.path(), scratch.path());
  const std::optional<Snapshot> message = read_snapshot(scratch.path() / "shots", "message");
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->shows("Pattern file bad.msi is not a usable maker's pattern file.")) << bad.err;
  EXPECT_TRUE(message->shows("The file has no HORIZONTAL block.")) << bad.err;

  // The fault's line is named under the message, as the batch commands name it.
  std::ofstream(scratch.path() / "short.msi") << "NAME X\r\nHORIZONTAL 2\r\n0 0\r\n";
  run_binary(ZENTAB_BINARY, {"--headless", "--keys", "C{snap short}", "--snapshots", "shots", "--pattern", "short.msi"},
             scratch.path(), scratch.path());
  const std::optional<Snapshot> short_block = read_snapshot(scratch.path() / "shots", "short");
  ASSERT_TRUE(short_block);
  EXPECT_TRUE(short_block->shows("Line 2: the HORIZONTAL block has 1 of its 2 lines"));

  // A special file keeps the message the program's own format gives it.
  std::filesystem::create_directory(scratch.path() / "folder.msi");
  run_binary(ZENTAB_BINARY, {"--headless", "--keys", "C{snap folder}", "--snapshots", "shots", "--pattern", "folder.msi"},
             scratch.path(), scratch.path());
  const std::optional<Snapshot> folder = read_snapshot(scratch.path() / "shots", "folder");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->shows("Pattern file folder.msi is not a regular file."));
}

}  // namespace
}  // namespace zentab
