// calc, heights, tilts and aim in both units and with a receiver height, and
// the profile command: metric answers are the US answers converted, a
// receiver height of 0 changes nothing, and aim's tilt lands calc on the
// distance.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/batch/batch_run.h"
#include "platform/batch/coverage_report.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

BatchRequest request_of(BatchCommand command, std::vector<std::pair<std::string, std::string>> options) {
  BatchRequest request;
  request.command = command;
  for (const auto& [name, value] : options) {
    if (name == "haat") request.haat.emplace(value);
    if (name == "beamwidth") request.beamwidth.emplace(value);
    if (name == "tilt") request.tilt.emplace(value);
    if (name == "rx") request.rx_height.emplace(value);
    if (name == "distance") request.distance.emplace(value);
    if (name == "to") request.to.emplace(value);
    if (name == "step") request.step.emplace(value);
    if (name == "units") request.units = value;
    if (name == "ray") request.ray = value;
    if (name == "format") request.format = value;
    if (name == "pattern") request.pattern = value;
    if (name == "output") request.output = value;
  }
  return request;
}

nlohmann::ordered_json json_of(const BatchRequest& request) {
  const BatchOutcome outcome = run_batch_command(request);
  EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
  return nlohmann::ordered_json::parse(outcome.out);
}

float number(const nlohmann::ordered_json& json, const char* key) {
  return static_cast<float>(json.at(key).get<double>());
}

// The metric value of each US field: heights by 0.3048, distances by 1.609344.
struct Converted {
  const char* us;
  const char* metric;
  double factor;
};
const Converted kConverted[] = {
    {"radio_horizon_mi", "radio_horizon_km", 1.609344}, {"lower_point_mi", "lower_point_km", 1.609344},
    {"major_lobe_mi", "major_lobe_km", 1.609344},       {"upper_point_ft", "upper_point_m", 0.3048},
    {"upper_point_mi", "upper_point_km", 1.609344},
};

void expect_metric_is_us_converted(const nlohmann::ordered_json& us, const nlohmann::ordered_json& metric) {
  for (const Converted& field : kConverted) {
    if (us.at(field.us).is_null()) {
      EXPECT_TRUE(metric.at(field.metric).is_null()) << field.metric;
      continue;
    }
    EXPECT_EQ(number(metric, field.metric), static_cast<float>(number(us, field.us) * field.factor)) << field.metric;
  }
  for (const char* same : {"beamwidth_deg", "beamtilt_deg", "lobe_to_horizon_deg", "upper_ray_above_horizon"}) {
    EXPECT_EQ(metric.at(same), us.at(same)) << same;
  }
}

// A height in metres as the US command takes it: the same single in feet.
std::string feet_of(const char* metres) {
  std::ostringstream text;
  text.precision(9);
  text << static_cast<float>(std::strtof(metres, nullptr) / 0.3048);
  return text.str();
}

TEST(Units, MetricResultsAreTheUsResultsConverted) {
  const char* const sites[][3] = {{"304.8", "7", "-8"}, {"100", "10", "-5"}, {"45", "7", "0"}, {"6096", "7", "-3"},
                                  {"30", "12", "-2.5"}};
  for (const auto& [metres, beamwidth, tilt] : sites) {
    const nlohmann::ordered_json metric = json_of(request_of(
        BatchCommand::Calc, {{"haat", metres}, {"beamwidth", beamwidth}, {"tilt", tilt}, {"units", "metric"}, {"format", "json"}}));
    const nlohmann::ordered_json us = json_of(request_of(
        BatchCommand::Calc, {{"haat", feet_of(metres)}, {"beamwidth", beamwidth}, {"tilt", tilt}, {"format", "json"}}));
    EXPECT_EQ(metric.at("haat_m").dump(), metres);
    expect_metric_is_us_converted(us, metric);
  }
  // The tilts table row by row.
  const nlohmann::ordered_json metric_tilts = json_of(
      request_of(BatchCommand::Tilts, {{"haat", "150"}, {"beamwidth", "7"}, {"units", "METRIC"}, {"format", "json"}}));
  const nlohmann::ordered_json us_tilts =
      json_of(request_of(BatchCommand::Tilts, {{"haat", feet_of("150")}, {"beamwidth", "7"}, {"format", "json"}}));
  ASSERT_EQ(metric_tilts.size(), 21u);
  for (std::size_t i = 0; i < metric_tilts.size(); ++i) expect_metric_is_us_converted(us_tilts[i], metric_tilts[i]);

  // The heights table has round metric heights.
  const nlohmann::ordered_json heights = json_of(
      request_of(BatchCommand::Heights, {{"beamwidth", "7"}, {"tilt", "-8"}, {"units", "metric"}, {"format", "json"}}));
  ASSERT_EQ(heights.size(), 12u);
  EXPECT_EQ(heights[0].at("haat_m").dump(), "50");
  EXPECT_EQ(heights[11].at("haat_m").dump(), "1200");
}

TEST(Units, MetricTextKeepsTheScreensWordingInMetricUnits) {
  const BatchOutcome calc = run_batch_command(
      request_of(BatchCommand::Calc, {{"haat", "304.8"}, {"beamwidth", "7"}, {"tilt", "-8"}, {"units", "metric"}}));
  EXPECT_EQ(calc.out,
            "For:               HAAT= 304.8 m\n"
            "     Vertical Beamwidth= 7 degrees\n"
            "               Beamtilt=-8 degrees\n"
            "Radio Horizon:  71.97 km out\n"
            "Lower half power point hits   1.50 km out\n"
            "Major lobe hits   2.19 km out\n"
            "Upper half power point hits   3.87 km out\n");
  const BatchOutcome heights = run_batch_command(
      request_of(BatchCommand::Heights, {{"beamwidth", "7"}, {"tilt", "-8"}, {"units", "metric"}, {"rx", "1.5"}}));
  EXPECT_NE(heights.out.find("        m              ---------------------km------------------------\n"),
            std::string::npos)
      << heights.out;
  EXPECT_NE(heights.out.find("           Receiver height: 1.5 m\n"), std::string::npos) << heights.out;
  const BatchOutcome tilts = run_batch_command(
      request_of(BatchCommand::Tilts, {{"haat", "300"}, {"beamwidth", "7"}, {"units", "metric"}}));
  EXPECT_NE(tilts.out.find("HAAT = 300 m"), std::string::npos) << tilts.out;
  EXPECT_NE(tilts.out.find("Lower -3 dB (km)   Major lobe (km)   Upper -3dB (km)"), std::string::npos) << tilts.out;
}

// The text drawn for other units and receivers follows the screens' layout:
// in US units, less its receiver line, it is the screen's own text.
TEST(Units, TextOfOtherUnitsIsLaidOutAsTheScreens) {
  const RecordShape with_receiver{Units::Us, true, std::nullopt};
  const RecordShape screens{};
  const struct {
    CoverageTable table;
    SiteInputs site;
  } cases[] = {{CoverageTable::Single, {1000, 7, -8}},   {CoverageTable::Single, {1000, 7, 0}},
               {CoverageTable::Single, {1000, 7, 0.5f}}, {CoverageTable::Heights, {0, 7, -3.6f}},
               {CoverageTable::Heights, {0, 0.0001f, 0}}, {CoverageTable::Tilts, {1000, 7, 0}},
               {CoverageTable::Tilts, {5000, 12, 0}}};
  for (const auto& c : cases) {
    const std::vector<CoverageRecord> records = coverage_records(c.table, c.site);
    std::vector<std::string> drawn = coverage_text_lines(c.table, records, with_receiver);
    std::erase_if(drawn, [](const std::string& line) { return line.find("Receiver height") != std::string::npos; });
    EXPECT_EQ(drawn, coverage_text_lines(c.table, records, screens)) << static_cast<int>(c.table);
  }
}

TEST(ReceiverHeight, ZeroIsTodaysOutputByteForByte) {
  const BatchRequest requests[] = {
      request_of(BatchCommand::Calc, {{"haat", "1000"}, {"beamwidth", "7"}, {"tilt", "-8"}}),
      request_of(BatchCommand::Calc, {{"haat", "1000"}, {"beamwidth", "7"}, {"tilt", "0"}, {"format", "json"}}),
      request_of(BatchCommand::Heights, {{"beamwidth", "7"}, {"tilt", "-3"}, {"format", "csv"}}),
      request_of(BatchCommand::Tilts, {{"haat", "500"}, {"beamwidth", "7"}}),
      request_of(BatchCommand::Tilts, {{"haat", "150"}, {"beamwidth", "7"}, {"units", "metric"}, {"format", "csv"}}),
  };
  for (BatchRequest request : requests) {
    const BatchOutcome today = run_batch_command(request);
    ASSERT_EQ(today.exit_status, 0) << today.err;
    request.rx_height = "0";
    EXPECT_EQ(run_batch_command(request).out, today.out);
  }
}

TEST(ReceiverHeight, AddsItsFieldAndLowersTheRays) {
  const nlohmann::ordered_json with_rx = json_of(request_of(
      BatchCommand::Calc, {{"haat", "1000"}, {"beamwidth", "7"}, {"tilt", "-8"}, {"rx", "10"}, {"format", "json"}}));
  EXPECT_EQ(with_rx.at("rx_height_ft").dump(), "10");
  EXPECT_NEAR(number(with_rx, "radio_horizon_mi"), 44.72136 + 4.472136, 1e-4);
  EXPECT_NEAR(number(with_rx, "lower_point_mi"), 0.93083 * 0.99, 1e-5);

  const struct {
    BatchRequest request;
    const char* message;
  } refused[] = {
      {request_of(BatchCommand::Calc, {{"haat", "100"}, {"beamwidth", "7"}, {"tilt", "-8"}, {"rx", "120"}}),
       "zentab calc: --rx-height: a receiver at 120 ft is not below the antenna at 100 ft\n"},
      {request_of(BatchCommand::Calc, {{"haat", "30"}, {"beamwidth", "7"}, {"tilt", "-8"}, {"rx", "30"}, {"units", "metric"}}),
       "zentab calc: --rx-height: a receiver at 30 m is not below the antenna at 30 m\n"},
      {request_of(BatchCommand::Heights, {{"beamwidth", "7"}, {"tilt", "-8"}, {"rx", "200"}}),
       "zentab heights: --rx-height: a receiver at 200 ft is not below the antenna at 150 ft\n"},
      {request_of(BatchCommand::Tilts, {{"haat", "100"}, {"beamwidth", "7"}, {"rx", "-1"}}),
       "zentab tilts: --rx-height: a receiver height is 0 or more\n"},
  };
  for (const auto& c : refused) {
    const BatchOutcome outcome = run_batch_command(c.request);
    EXPECT_EQ(outcome.exit_status, 2);
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(Aim, CalcAtThePrintedTiltLandsOnTheDistance) {
  const struct {
    const char* ray;
    const char* distance_key;  // the field calc gives for that ray
  } rays[] = {{"upper", "upper_point"}, {"lobe", "major_lobe"}, {"lower", "lower_point"}};
  const struct {
    const char* units;
    const char* haat;
    const char* rx;
    const char* distances[3];  // upper, lobe, lower
    const char* suffix;
  } sites[] = {{"us", "1000", "0", {"10", "2.5", "1.2"}, "_mi"},
               {"metric", "300", "1.5", {"15", "4", "1.9"}, "_km"},
               {"us", "150", "6", {"3", "0.7", "0.3"}, "_mi"}};
  for (const auto& site : sites) {
    for (std::size_t r = 0; r < std::size(rays); ++r) {
      const nlohmann::ordered_json aimed =
          json_of(request_of(BatchCommand::Aim, {{"haat", site.haat}, {"beamwidth", "7"}, {"rx", site.rx},
                                                 {"distance", site.distances[r]}, {"ray", rays[r].ray},
                                                 {"units", site.units}, {"format", "json"}}));
      ASSERT_TRUE(aimed.contains("beamtilt_deg")) << aimed.dump();
      EXPECT_EQ(aimed.at("ray"), rays[r].ray);
      // calc with the tilt as printed, digit for digit.
      const std::string tilt = aimed.at("beamtilt_deg").dump();
      const nlohmann::ordered_json calc =
          json_of(request_of(BatchCommand::Calc, {{"haat", site.haat}, {"beamwidth", "7"}, {"rx", site.rx},
                                                  {"tilt", tilt}, {"units", site.units}, {"format", "json"}}));
      const std::string key = std::string(rays[r].distance_key) + site.suffix;
      const double wanted = std::strtod(site.distances[r], nullptr);
      EXPECT_NEAR(calc.at(key).get<double>(), wanted, wanted * 1e-3) << key << " " << site.units << " tilt " << tilt;
      EXPECT_EQ(calc.at(key), aimed.at(key));
    }
  }
}

TEST(Aim, RefusesADistanceOutOfReachNamingTheRange) {
  const struct {
    BatchRequest request;
    const char* message;
  } cases[] = {
      {request_of(BatchCommand::Aim, {{"haat", "1000"}, {"beamwidth", "7"}, {"distance", "60"}}),
       "zentab aim: --distance: 60 mi is out of reach of the upper ray: it comes down from 0.9308333 to 44.72136 mi "
       "(tilts -15 to -3.7417107 degrees)\n"},
      {request_of(BatchCommand::Aim, {{"haat", "1000"}, {"beamwidth", "7"}, {"distance", "0.5"}, {"ray", "lobe"}}),
       "zentab aim: --distance: 0.5 mi is out of reach of the major lobe: it comes down from 0.7317694 to 44.72136 mi "
       "(tilts -15 to 0 degrees)\n"},
      {request_of(BatchCommand::Aim, {{"haat", "300"}, {"beamwidth", "7"}, {"distance", "9"}, {"ray", "lower"},
                                      {"units", "metric"}}),
       nullptr},
      {request_of(BatchCommand::Aim, {{"haat", "1000"}, {"beamwidth", "7"}, {"distance", "0"}}),
       "zentab aim: --distance: a distance is more than 0\n"},
      {request_of(BatchCommand::Aim, {{"haat", "1000"}, {"beamwidth", "7"}}), "zentab aim: --distance is required\n"},
  };
  for (const auto& c : cases) {
    const BatchOutcome outcome = run_batch_command(c.request);
    EXPECT_EQ(outcome.exit_status, 2);
    EXPECT_EQ(outcome.out, "");
    if (c.message != nullptr) {
      EXPECT_EQ(outcome.err, c.message);
    } else {
      EXPECT_NE(outcome.err.find("km is out of reach of the lower ray: it comes down from "), std::string::npos)
          << outcome.err;
    }
  }
}

TEST(Aim, TextNamesTheTiltThenShowsTheResult) {
  const BatchOutcome outcome =
      run_batch_command(request_of(BatchCommand::Aim, {{"haat", "1000"}, {"beamwidth", "7"}, {"distance", "2.406"}}));
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  EXPECT_TRUE(outcome.out.starts_with("Beamtilt -8"));
  EXPECT_NE(outcome.out.find("degrees puts the upper half power point 2.406 miles out\nFor:"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("Upper half power point hits   2.41 miles out"), std::string::npos) << outcome.out;
}

// A vertical pattern in the shared plain-text format: one lobe 10 degrees
// below the horizon, 3 dB a degree on each side, 40 dB down elsewhere.
std::string single_lobe_msi() {
  std::string text = "NAME lobe\nGAIN 10 dBd\nHORIZONTAL 360\n";
  for (int a = 0; a < 360; ++a) text += std::to_string(a) + " 0\n";
  text += "VERTICAL 360\n";
  for (int a = 0; a < 360; ++a) {
    const int below = a > 180 ? a - 360 : a;
    text += std::to_string(a) + " " + std::to_string(std::min(40, 3 * std::abs(below - 10))) + "\n";
  }
  return text;
}

class ProfileCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(pattern_path()) << single_lobe_msi();
  }
  std::string pattern_path() const { return (scratch.path() / "lobe.msi").string(); }
  ScratchDirectory scratch;
};

TEST_F(ProfileCommand, MarksThePeakAndHalfPowerPointsInEitherUnit) {
  // The worked single lobe from 1000 ft: peak 1.07412 mi, -3 dB at 0.94214
  // and 1.16552 mi.
  const nlohmann::ordered_json us = json_of(
      request_of(BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"format", "json"}}));
  EXPECT_EQ(us.at("pattern"), "lobe.msi");
  EXPECT_NEAR(us.at("marks").at("peak").at("distance_mi").get<double>(), 1.07412, 2e-4);
  EXPECT_NEAR(us.at("marks").at("minus3_near").at("distance_mi").get<double>(), 0.94214, 2e-4);
  EXPECT_NEAR(us.at("marks").at("minus3_far").at("distance_mi").get<double>(), 1.16552, 2e-4);
  EXPECT_EQ(us.at("step_mi").dump(), "0.5");
  EXPECT_EQ(us.at("points").front().at("distance_mi").dump(), "0");
  // The pattern's tilt, measured, and its beamwidth give calc's distances.
  EXPECT_EQ(us.at("pattern_tilt_deg").dump(), "-10");
  EXPECT_TRUE(us.at("marks").contains("calc_lobe"));

  const nlohmann::ordered_json metric = json_of(request_of(
      BatchCommand::Profile,
      {{"pattern", pattern_path()}, {"haat", "304.8"}, {"units", "metric"}, {"to", "3"}, {"step", "0.25"}, {"format", "json"}}));
  EXPECT_NEAR(metric.at("marks").at("peak").at("distance_km").get<double>(), 1.07412 * 1.609344, 4e-4);
  ASSERT_EQ(metric.at("points").size(), 13u);
  EXPECT_EQ(metric.at("points")[1].at("distance_km").dump(), "0.25");
  EXPECT_EQ(metric.at("points")[12].at("distance_km").dump(), "3");
}

TEST_F(ProfileCommand, WritesTextCsvAndCharts) {
  const BatchOutcome text = run_batch_command(
      request_of(BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"to", "2"}, {"step", "1"}}));
  ASSERT_EQ(text.exit_status, 0) << text.err;
  EXPECT_NE(text.out.find("Strongest point                1.07 miles out   0.00 dB\n"), std::string::npos) << text.out;
  const BatchOutcome csv = run_batch_command(request_of(
      BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"to", "2"}, {"step", "1"}, {"format", "csv"}}));
  EXPECT_TRUE(csv.out.starts_with("distance_mi,depression_deg,level_db,mark\n0,")) << csv.out;
  EXPECT_NE(csv.out.find(",0,peak\n"), std::string::npos) << csv.out;

  for (const char* format : {"png", "svg"}) {
    const std::string output = (scratch.path() / (std::string("chart.") + format)).string();
    const BatchOutcome chart = run_batch_command(request_of(
        BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"format", format}, {"output", output}}));
    EXPECT_EQ(chart.exit_status, 0) << chart.err;
    EXPECT_EQ(chart.out, "");
    std::ifstream file(output, std::ios::binary);
    std::string head(8, '\0');
    file.read(head.data(), 8);
    EXPECT_TRUE(format == std::string("png") ? head.substr(1, 3) == "PNG" : head.starts_with("<svg") || head.starts_with("<?xml"))
        << format;
  }
  const BatchOutcome missing = run_batch_command(
      request_of(BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"format", "png"}}));
  EXPECT_EQ(missing.exit_status, 2);
  const BatchOutcome too_many = run_batch_command(request_of(
      BatchCommand::Profile, {{"pattern", pattern_path()}, {"haat", "1000"}, {"to", "100"}, {"step", "0.0001"}}));
  EXPECT_EQ(too_many.err, "zentab profile: --step: the step gives more than 100000 points\n");
}

}  // namespace
}  // namespace zentab
