// calc, heights and tilts: the values against the geometry the screens run,
// the text against the screens themselves, and the data formats read back.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "coverage/coverage_geometry.h"
#include "platform/batch/batch_run.h"
#include "session/session_state.h"
#include "support/headless_run.h"

namespace zentab {
namespace {

struct ValueCase {
  const char* name;
  const char* haat;
  const char* beamwidth;
  const char* tilt;
  SiteInputs site;
  // Values worked out by hand for the worked examples; NAN where not given.
  float radio_horizon_mi = NAN;
  float lower_point_mi = NAN;
  float major_lobe_mi = NAN;
  float upper_point_mi = NAN;
  float lobe_to_horizon_deg = NAN;
  bool above_horizon = false;
};

const ValueCase kValueCases[] = {
    {"DownTilt", "1000", "7", "-8", {1000, 7, -8}, 44.72136f, 0.93083f, 1.36087f, 2.406f, -7.4398f, false},
    {"UpperRayLevel", "1000", "10", "-5", {1000, 10, -5}, NAN, 1.07402f, 2.17307f, NAN, NAN, true},
    {"ZeroTilt", "1000", "7", "0", {1000, 7, 0}, 44.72136f, 3.09577f, 44.72136f, NAN, 0.56023f, true},
    {"PositiveTilt", "1000", "7", "0.5", {1000, 7, 0.5f}, NAN, NAN, 44.72136f, NAN, 1.06023f, true},
    {"UpperRayAboveHorizon", "1000", "7", "-3", {1000, 7, -3}, NAN, NAN, NAN, NAN, NAN, true},
    {"HighSite", "20000", "7", "-3", {20000, 7, -3}, 200.0f, 33.2413f, 72.37697f, NAN, -0.49493f, true},
    // The lower ray all but level: a distance the results panel shows in its overflow form.
    {"Overflow", "20000", "0.0001", "0", {20000, 0.0001f, 0}, NAN, NAN, NAN, NAN, NAN, true},
};

class CalcValues : public ::testing::TestWithParam<ValueCase> {};

void expect_near_if_given(const nlohmann::ordered_json& json, const char* key, float expected) {
  if (std::isnan(expected)) return;
  EXPECT_NEAR(json.at(key).get<double>(), expected, 5e-5 * std::max(1.0f, std::fabs(expected))) << key;
}

TEST_P(CalcValues, JsonHoldsTheScreensResultDigitForDigit) {
  const ValueCase& c = GetParam();
  const BatchOutcome outcome = run_batch_command(coverage_request(BatchCommand::Calc, c.haat, c.beamwidth, c.tilt, "json"));
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(outcome.out);
  const CoverageResult screens = compute_coverage(c.site, kProgramPi);

  // Every number reads back as the very single the screens computed.
  const std::pair<const char*, float> fields[] = {
      {"haat_ft", c.site.haat_ft},
      {"beamwidth_deg", c.site.beamwidth_deg},
      {"beamtilt_deg", c.site.beamtilt_deg},
      {"radio_horizon_mi", screens.radio_horizon_mi},
      {"lower_point_mi", screens.lower_point_mi},
      {"major_lobe_mi", screens.major_lobe_mi},
      {"upper_point_ft", screens.upper_point_ft},
      {"upper_point_mi", screens.upper_point_mi},
      {"lobe_to_horizon_deg", screens.lobe_to_horizon_deg}};
  ASSERT_EQ(json.size(), std::size(fields) + 1);
  auto key = json.begin();
  for (const auto& [name, value] : fields) {
    EXPECT_EQ(key.key(), name);
    // An upper ray that does not come down has no upper point.
    const bool upper_point = std::string(name).starts_with("upper_point");
    if (c.above_horizon && upper_point) {
      EXPECT_TRUE(key.value().is_null()) << name;
    } else {
      EXPECT_EQ(static_cast<float>(key.value().get<double>()), value) << name;
    }
    ++key;
  }
  EXPECT_EQ(key.key(), "upper_ray_above_horizon");
  EXPECT_EQ(json.at("upper_ray_above_horizon").get<bool>(), c.above_horizon);

  expect_near_if_given(json, "radio_horizon_mi", c.radio_horizon_mi);
  expect_near_if_given(json, "lower_point_mi", c.lower_point_mi);
  expect_near_if_given(json, "major_lobe_mi", c.major_lobe_mi);
  expect_near_if_given(json, "upper_point_mi", c.upper_point_mi);
  expect_near_if_given(json, "lobe_to_horizon_deg", c.lobe_to_horizon_deg);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcValues, NumbersHaveTheFewestDigitsThatReadBack) {
  const BatchOutcome outcome = run_batch_command(coverage_request(BatchCommand::Calc, "1000", "7", "-8", "json"));
  EXPECT_NE(outcome.out.find("\"radio_horizon_mi\": 44.72136,"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("\"haat_ft\": 1000,"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("\"lower_point_mi\": 0.9308333,"), std::string::npos) << outcome.out;
}

// The rows a snapshot shows, as the batch text gives them: trailing blanks
// cut, empty rows and key prompts left out.
std::vector<std::string> snapshot_lines(const Snapshot& snap, int first_row, int last_row, int first_column) {
  std::vector<std::string> lines;
  for (int row = first_row; row <= last_row; ++row) {
    std::string text = snap.row(row).substr(static_cast<std::size_t>(first_column - 1));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty() || text.find("Press any key to continue") != std::string::npos) continue;
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct TextCase {
  const char* name;
  BatchCommand command;
  const char* haat;
  const char* beamwidth;
  const char* tilt;
  const char* keys;  // what a user types after "C" for the same screen
  int first_row, last_row, first_column;
  std::size_t lines;
};

const TextCase kTextCases[] = {
    {"ResultsDownTilt", BatchCommand::Calc, "1000", "7", "-8", "1000{Enter}7{Enter}-8{Enter}", 4, 12, 32, 7},
    {"ResultsLevel", BatchCommand::Calc, "1000", "7", "0", "1000{Enter}7{Enter}0{Enter}", 4, 12, 32, 6},
    {"ResultsUp", BatchCommand::Calc, "1000", "7", "0.5", "1000{Enter}7{Enter}.5{Enter}", 4, 12, 32, 6},
    {"ResultsOverflow", BatchCommand::Calc, "20000", "0.0001", "0", "20000{Enter}.0001{Enter}0{Enter}", 4, 12, 32, 6},
    {"Heights", BatchCommand::Heights, nullptr, "7", "-8", "{Enter}7{Enter}-8{Enter}", 1, 30, 1, 4 + 12},
    {"Tilts", BatchCommand::Tilts, "1000", "7", nullptr, "1000{Enter}7{Enter}T{Enter}", 1, 30, 1, 3 + 21},
};

class ScreenText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ScreenText, TextIsWhatTheScreenShows) {
  const TextCase& c = GetParam();
  const BatchOutcome outcome = run_batch_command(coverage_request(c.command, c.haat, c.beamwidth, c.tilt, "text"));
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  const Snapshot screen = run_headless(std::string("C") + c.keys + "{snap screen}").at("screen");
  const std::vector<std::string> expected = snapshot_lines(screen, c.first_row, c.last_row, c.first_column);
  EXPECT_EQ(lines_of(outcome.out), expected);
  EXPECT_EQ(expected.size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

TEST(CoverageCsv, TablesReadBackAsTheScreensRows) {
  struct Table {
    BatchRequest request;
    std::size_t rows;
  };
  const Table tables[] = {
      {coverage_request(BatchCommand::Heights, nullptr, "7", "-3.6", "csv"), 12},
      {coverage_request(BatchCommand::Tilts, "1000", "7", nullptr, "csv"), 21},
      {coverage_request(BatchCommand::Calc, "150", "7", "-3", "csv"), 1},
  };
  for (const Table& table : tables) {
    const BatchOutcome outcome = run_batch_command(table.request);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    const std::vector<std::string> lines = lines_of(outcome.out);
    ASSERT_EQ(lines.size(), table.rows + 1);
    EXPECT_EQ(lines[0],
              "haat_ft,beamwidth_deg,beamtilt_deg,radio_horizon_mi,lower_point_mi,major_lobe_mi,upper_point_ft,"
              "upper_point_mi,lobe_to_horizon_deg,upper_ray_above_horizon");
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> fields = csv_fields(lines[i]);
      ASSERT_EQ(fields.size(), 10u) << lines[i];
      const SiteInputs site{std::strtof(fields[0].c_str(), nullptr), std::strtof(fields[1].c_str(), nullptr),
                            std::strtof(fields[2].c_str(), nullptr)};
      const CoverageResult expected = compute_coverage(site, kProgramPi);
      const float values[] = {expected.radio_horizon_mi, expected.lower_point_mi,  expected.major_lobe_mi,
                              expected.upper_point_ft,   expected.upper_point_mi,  expected.lobe_to_horizon_deg};
      const bool above = expected.upper_point_ft == kAboveHorizonFt;
      for (std::size_t f = 0; f < std::size(values); ++f) {
        // The upper point's two fields are empty when the ray does not come down.
        if (above && (f == 3 || f == 4)) {
          EXPECT_EQ(fields[3 + f], "") << lines[i];
        } else {
          EXPECT_EQ(std::strtof(fields[3 + f].c_str(), nullptr), values[f]) << lines[i];
        }
      }
      EXPECT_EQ(fields[9], above ? "true" : "false");
    }
  }
}

TEST(CoverageCsv, TablesRunThroughTheirStandardSteps) {
  const std::vector<std::string> heights =
      lines_of(run_batch_command(coverage_request(BatchCommand::Heights, nullptr, "7", "-8", "csv")).out);
  ASSERT_EQ(heights.size(), 13u);
  EXPECT_EQ(csv_fields(heights[1])[0], "150");
  EXPECT_EQ(csv_fields(heights[12])[0], "4000");
  const std::vector<std::string> tilts =
      lines_of(run_batch_command(coverage_request(BatchCommand::Tilts, "1000", "7", nullptr, "csv")).out);
  ASSERT_EQ(tilts.size(), 22u);
  // The level first tilt is a negative zero, written as 0.
  EXPECT_EQ(csv_fields(tilts[1])[2], "0");
  EXPECT_EQ(csv_fields(tilts[2])[2], "-0.5");
  EXPECT_EQ(csv_fields(tilts[21])[2], "-10");
}

TEST(CoverageJson, TablesAreArraysOfRecords) {
  const nlohmann::json tilts = nlohmann::json::parse(
      run_batch_command(coverage_request(BatchCommand::Tilts, "5000", "7", nullptr, "json")).out);
  ASSERT_TRUE(tilts.is_array());
  ASSERT_EQ(tilts.size(), 21u);
  // The level first row's negative zero is written as 0; tilt -4 meets the
  // ground beyond the horizon.
  EXPECT_EQ(tilts[0].at("beamtilt_deg").dump(), "0");
  EXPECT_EQ(tilts[8].at("beamtilt_deg").get<double>(), -4.0);
  EXPECT_NEAR(tilts[8].at("upper_point_mi").get<double>(), 108.31, 0.005);
  EXPECT_FALSE(tilts[8].at("upper_ray_above_horizon").get<bool>());
}

}  // namespace
}  // namespace zentab
