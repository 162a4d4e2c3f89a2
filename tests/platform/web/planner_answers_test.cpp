// The planner's answers on this machine (the browser test holds the page to
// the batch commands): which field a refusal lands on, the answers kept out
// while a value is bad, the units, the aim's round trip, the patterns offered
// and the profile only with a pattern.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "planning/aim.h"
#include "platform/web/planner_answers.h"
#include "session/session_state.h"

namespace zentab {
namespace {

const std::string kData = ZENTAB_SOURCE_DIR "/data";

nlohmann::json form(nlohmann::json changes = nlohmann::json::object()) {
  nlohmann::json request = {{"haat", "1000"}, {"beamwidth", "7"}, {"tilt", "-8"}, {"rx_height", "0"},
                            {"units", "us"},  {"pattern", ""},    {"distance", ""}, {"ray", "upper"}};
  request.update(changes);
  return request;
}

TEST(PlannerAnswers, FiguresAreThePanelsDigits) {
  const nlohmann::json answer = planner_answers(form());
  EXPECT_TRUE(answer["errors"].empty());
  const nlohmann::json& figures = answer["figures"];
  EXPECT_EQ(figures["radio_horizon"], "44.72");
  EXPECT_EQ(figures["lower_point"], "0.93");
  EXPECT_EQ(figures["major_lobe"], "1.36");
  EXPECT_EQ(figures["upper_point"], "2.41");
  EXPECT_EQ(figures["distance_unit"], "mi");
  // A level beam: the lobe and the upper ray do not come down.
  const nlohmann::json level = planner_answers(form({{"tilt", "0"}}))["figures"];
  EXPECT_TRUE(level["major_lobe"].is_null());
  EXPECT_TRUE(level["upper_point"].is_null());
}

TEST(PlannerAnswers, EachRefusalLandsOnItsFieldAndKeepsTheAnswersOut) {
  const struct {
    const char* field;
    const char* text;
    const char* reason_part;
  } cases[] = {
      {"haat", "12x", "is not a number"},
      {"haat", "", "a value is needed"},
      {"beamwidth", "0", "beamwidth"},
      {"tilt", "-40", "-15"},
      {"rx_height", "1000", "is not below the antenna"},
  };
  for (const auto& c : cases) {
    const nlohmann::json answer = planner_answers(form({{c.field, c.text}}));
    ASSERT_TRUE(answer["errors"].contains(c.field)) << c.field << " " << c.text;
    EXPECT_EQ(answer["errors"].size(), 1u) << answer["errors"].dump();
    EXPECT_NE(answer["errors"][c.field].get<std::string>().find(c.reason_part), std::string::npos)
        << answer["errors"].dump();
    EXPECT_FALSE(answer.contains("figures")) << c.field;
    EXPECT_TRUE(planner_outputs(form({{c.field, c.text}})).is_null()) << c.field;
  }
}

TEST(PlannerAnswers, AimsAtTheDistanceAndRefusesWhatNoTiltReaches) {
  const nlohmann::json answer = planner_answers(form({{"distance", "3"}, {"ray", "lobe"}}));
  ASSERT_TRUE(answer.contains("aim")) << answer.dump();
  const std::string tilt = answer["aim"]["tilt"];
  const nlohmann::json at_tilt = planner_answers(form({{"tilt", tilt}}));
  EXPECT_EQ(at_tilt["figures"]["major_lobe"], "3.00");

  const nlohmann::json beyond = planner_answers(form({{"distance", "900"}}));
  EXPECT_FALSE(beyond.contains("aim"));
  EXPECT_NE(beyond["errors"]["distance"].get<std::string>().find("out of reach"), std::string::npos);
  // The site's own answers still show.
  EXPECT_TRUE(beyond.contains("figures"));
}

TEST(PlannerAnswers, MetricIsTheSameSiteConverted) {
  const nlohmann::json converted =
      planner_convert(form({{"units", "metric"}, {"from", "us"}, {"rx_height", "5"}, {"distance", "abc"}}));
  EXPECT_EQ(converted["haat"], "304.8");
  EXPECT_EQ(converted["rx_height"], "1.524");
  EXPECT_EQ(converted["distance"], "abc");
  const nlohmann::json metric = planner_answers(form({{"units", "metric"}, {"haat", "304.8"}}))["figures"];
  EXPECT_EQ(metric["distance_unit"], "km");
  EXPECT_EQ(metric["radio_horizon"], "71.97");  // 44.72 miles
  const nlohmann::json outputs = planner_outputs(form({{"units", "metric"}, {"haat", "304.8"}}));
  EXPECT_NE(outputs["csv"].get<std::string>().find("haat_m,"), std::string::npos);
}

TEST(PlannerAnswers, OffersTheVerticalPatternsAndFillsFromThem) {
  const nlohmann::json patterns = planner_patterns(kData);
  std::vector<std::string> names;
  for (const nlohmann::json& pattern : patterns) names.push_back(pattern["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "S6-512.msi"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "S6-512V.860"), names.end());
  // A horizontal pattern gives no beamwidth; the catalog is no pattern.
  EXPECT_EQ(std::find(names.begin(), names.end(), "S6-512H.860"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "TEMP.DAT"), names.end());

  const nlohmann::json refused = planner_pattern(kData + "/missing.msi");
  EXPECT_TRUE(refused.contains("error"));
}

TEST(PlannerAnswers, ProfileOnlyWithAPatternAndPicturesAlways) {
  EXPECT_TRUE(planner_profile(form()).is_null());
  const nlohmann::json profile = planner_profile(form({{"pattern", kData + "/S6-512.msi"}, {"tilt", "-6"}}));
  ASSERT_FALSE(profile.is_null());
  ASSERT_FALSE(profile.contains("error")) << profile.dump();
  EXPECT_EQ(profile["text"].get<std::string>().rfind("Ground profile of S6-512.msi", 0), 0u);
  EXPECT_NE(profile["svg"].get<std::string>().find("</svg>"), std::string::npos);

  const nlohmann::json with_pattern = form({{"pattern", kData + "/S6-512.msi"}});
  EXPECT_NE(planner_plot_svg(with_pattern).find("</svg>"), std::string::npos);
  EXPECT_EQ(planner_plot_rgba(with_pattern).size(), 640u * 480u * 4u);
  EXPECT_TRUE(planner_plot_svg(form({{"pattern", kData + "/missing.msi"}})).empty());
}

}  // namespace
}  // namespace zentab
