// plot and info: the picture is the program's own screen, the SVG is the
// same drawing as XML, and info measures what the file holds.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/batch/batch_run.h"
#include "support/binary_run.h"
#include "support/headless_run.h"
#include "support/png_reader.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

struct PictureCase {
  const char* name;
  std::vector<DisplayMode> offered;  // the first is the mode in use
  const char* mode;
  bool calculate;
  const char* pattern;  // in the data folder
  const char* keys;     // that bring the same plot to the screen
  int first_panel_row;  // text rows the prompt panel covers, frame included
  int last_panel_row;
};

const std::vector<DisplayMode> kMode9{DisplayMode::Mode9, DisplayMode::Mode2};
const std::vector<DisplayMode> kMode2{DisplayMode::Mode2};

const PictureCase kPictures[] = {
    {"CalculateMode12", kAllGraphicsModes, "12", true, "S6ZENTAB.DAT", "C{snap plot}", 3, 14},
    {"CalculateMode9", kMode9, "9", true, "S6ZENTAB.DAT", "C{snap plot}", 1, 12},
    {"CalculateMode2", kMode2, "2", true, "S6ZENTAB.DAT", "C{snap plot}", 1, 12},
    {"DisplayMode12", kAllGraphicsModes, "12", false, "S3-512V.860", "D 1{Enter}{snap plot}", 3, 14},
    {"DisplayMode9", kMode9, "9", false, "S3-512V.860", "D 1{Enter}{snap plot}", 1, 12},
    {"DisplayMode2", kMode2, "2", false, "S3-512V.860", "D 1{Enter}{snap plot}", 1, 12},
};

class PlotPicture : public ::testing::TestWithParam<PictureCase> {
 protected:
  BatchOutcome plot(const std::string& output) {
    const PictureCase& c = GetParam();
    BatchRequest request;
    request.command = BatchCommand::Plot;
    request.pattern = (kDataDir / c.pattern).string();
    request.output = (scratch.path() / output).string();
    request.mode = c.mode;
    request.calculate = c.calculate;
    return run_batch_command(request);
  }
  ScratchDirectory scratch;
};

TEST_P(PlotPicture, PngIsTheScreenOutsideThePromptPanel) {
  const PictureCase& c = GetParam();
  const BatchOutcome outcome = plot("plot.png");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::optional<RgbImage> picture = read_png(scratch.path() / "plot.png");
  ASSERT_TRUE(picture);
  const Snapshot screen = run_headless(c.keys, c.offered).at("plot");
  ASSERT_EQ(picture->width_px, screen.width_px);
  ASSERT_EQ(picture->height_px, screen.height_px);

  const int cell_height = screen.height_px / static_cast<int>(screen.text.size());
  const int panel_top = (c.first_panel_row - 1) * cell_height;
  const int panel_bottom = c.last_panel_row * cell_height;
  int compared = 0;
  for (int y = 0; y < screen.height_px; ++y) {
    if (y >= panel_top && y < panel_bottom) continue;
    for (int x = 0; x < screen.width_px; ++x) {
      ASSERT_EQ(picture->pixels[static_cast<std::size_t>(y * screen.width_px + x)], screen.pixel(x, y))
          << "pixel " << x << ", " << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, screen.width_px * screen.height_px / 2);
}

TEST_P(PlotPicture, SvgIsWellFormedXmlWithTheDrawing) {
  const BatchOutcome outcome = plot("plot.svg");
  ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
  const std::filesystem::path svg = scratch.path() / "plot.svg";
  // The checker parses the file as XML and counts its elements by name.
  const std::string script =
      "import sys, collections, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "names = collections.Counter(e.tag.split('}')[1] for e in root.iter())\n"
      "print(root.get('viewBox'), *sorted(f'{k}={v}' for k, v in names.items()))\n"
      "print('|'.join(t.text for t in root.iter('{http://www.w3.org/2000/svg}text')))\n";
  const std::filesystem::path checker = scratch.path() / "check.py";
  std::ofstream(checker) << script;
  const BinaryOutcome parsed = run_binary("python3", {checker.string(), svg.string()}, scratch.path(), scratch.path());
  ASSERT_EQ(parsed.exit_status, 0) << parsed.err;
  const std::string first_line = parsed.out.substr(0, parsed.out.find('\n'));
  const std::string texts = parsed.out.substr(parsed.out.find('\n') + 1);

  const PictureCase& c = GetParam();
  const std::string height = std::string(c.mode) == "12" ? "480" : std::string(c.mode) == "9" ? "350" : "200";
  EXPECT_EQ(first_line.substr(0, first_line.find(' ', 8)), "0 0 640 " + height) << first_line;
  for (const char* element : {"ellipse=1", "polyline=", "rect=", "svg=1", "text="}) {
    EXPECT_NE(first_line.find(element), std::string::npos) << element << " in " << first_line;
  }
  for (const char* words : {"Dipole Reference", "Horizon line", "Terrain level", "Tower height (HAAT)"}) {
    EXPECT_NE(texts.find(words), std::string::npos) << words;
  }
  EXPECT_EQ(texts.find("Major") != std::string::npos, c.calculate);
  EXPECT_EQ(texts.find("-Model: ") != std::string::npos, !c.calculate);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotErrors, RefusedPlotsLeaveNoFile) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path() / "broken.860") << "MODEL\r\n1e999\r\n40\r\n8.5\r\nd\r\nx\r\nV\r\n";
  struct Case {
    std::string pattern;
    std::string output;
    int status;
    std::string message;
  };
  const std::string data = kDataDir.string();
  const std::string out = (scratch.path() / "out.png").string();
  const std::string loop = (scratch.path() / "loop.860").string();
  std::filesystem::create_symlink("loop.860", loop);
  const Case cases[] = {
      {data + "/NOSUCH.860", out, 1, "zentab plot: " + data + "/NOSUCH.860 cannot be opened (No such file or directory).\n"},
      {loop, out, 1, "zentab plot: " + loop + " cannot be opened (Too many levels of symbolic links).\n"},
      {data + "/S6-512V.860/S6.860", out, 1,
       "zentab plot: " + data + "/S6-512V.860/S6.860 cannot be opened (Not a directory).\n"},
      {(scratch.path() / "broken.860").string(), out, 1,
       "zentab plot: " + (scratch.path() / "broken.860").string() + " has a bad number in its header.\n"},
      {data + "/S6-512V.860", (scratch.path() / "no-folder" / "out.png").string(), 1,
       "zentab plot: '" + (scratch.path() / "no-folder" / "out.png").string() +
           "' cannot be written (No such file or directory).\n"},
      {data + "/S6-512V.860", (scratch.path() / "out.jpg").string(), 2,
       "zentab plot: --output: '" + (scratch.path() / "out.jpg").string() + "' must end in .png or .svg, or give --format\n"},
  };
  for (const Case& c : cases) {
    BatchRequest request;
    request.command = BatchCommand::Plot;
    request.pattern = c.pattern;
    request.output = c.output;
    const BatchOutcome outcome = run_batch_command(request);
    EXPECT_EQ(outcome.exit_status, c.status) << c.message;
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
  // Nothing but the inputs: no picture, no half-written temporary.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    EXPECT_TRUE(entry.path().filename() == "broken.860" || entry.path().filename() == "loop.860") << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2);
}

TEST(PatternInfo, MeasuresTheSampleAntennas) {
  BatchRequest request;
  request.command = BatchCommand::Info;
  request.format = "json";
  request.pattern = (kDataDir / "S6-512V.860").string();
  const BatchOutcome vertical = run_batch_command(request);
  ASSERT_EQ(vertical.exit_status, 0) << vertical.err;
  const nlohmann::ordered_json v = nlohmann::ordered_json::parse(vertical.out);
  std::vector<std::string> keys;
  for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"model_text", "frequency_mhz", "gain_dbd", "description_text", "plane",
                                            "sample_count", "tilt_deg", "peak_angle_deg", "peak_level_db",
                                            "beamwidth_deg"}));
  EXPECT_EQ(v["model_text"], "KRN-512 SLIDE-AIM");
  EXPECT_EQ(v["plane"], "V");
  EXPECT_EQ(v["tilt_deg"], -6);
  EXPECT_EQ(v["peak_angle_deg"], 6);
  EXPECT_EQ(v["peak_level_db"], 0);
  // The array model gives a half-power beamwidth near 7 degrees.
  EXPECT_NEAR(v["beamwidth_deg"].get<double>(), 7.0, 0.3);

  request.pattern = (kDataDir / "S6-512H.860").string();
  const nlohmann::ordered_json h = nlohmann::ordered_json::parse(run_batch_command(request).out);
  EXPECT_EQ(h["plane"], "H");
  EXPECT_TRUE(h["beamwidth_deg"].is_null());
}

TEST(PatternInfo, UnusableFilesExitOneNamingFileAndReason) {
  BatchRequest request;
  request.command = BatchCommand::Info;
  request.pattern = "/no/such/folder/S6.860";
  const BatchOutcome outcome = run_batch_command(request);
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.err, "zentab info: /no/such/folder/S6.860 cannot be opened (No such file or directory).\n");
  EXPECT_EQ(outcome.out, "");
}

}  // namespace
}  // namespace zentab
