#include "platform/headless/snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "screen/display.h"
#include "support/scratch_directory.h"
#include "support/snapshot_files.h"

namespace zentab {
namespace {

std::string file_contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr Rgb kLightRed{0xFF, 0x55, 0x55};
constexpr Rgb kDarkBlue{0x00, 0x00, 0x55};

struct ModeCase {
  DisplayMode mode;
  int rows;
  int width_px;
  int height_px;
  int cell_height_px;
  char yellow_digit;  // how colour 14 is recorded: mode 2 has only colour 1
  Rgb yellow;
};

class SnapshotOfMode : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.enter_mode(GetParam().mode));
    display.put_char(1, 1, 'A', 14);
    display.put_char(2, 5, 200, 14);   // outside printable ASCII
    display.put_char(2, 6, 31, 14);
    display.put_char(2, 7, 127, 14);
    display.put_char(2, 8, '~', 14);
    display.put_char(3, 80, ' ', 14);  // a written blank still has a colour
    display.set_pixel(display.width_px() - 1, display.height_px() - 1, 12);
    ASSERT_FALSE(write_snapshot(snapshot_files(display), directory.path(), "shot"));
  }

  ScratchDirectory directory;
  Display display{{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}};
};

TEST_P(SnapshotOfMode, TextHasOneLineOf80CharactersPerRow) {
  const std::string text = file_contents(directory.path() / "shot.txt");
  const ModeCase& c = GetParam();
  ASSERT_EQ(text.size(), static_cast<std::size_t>(c.rows) * 81);
  for (int row = 0; row < c.rows; ++row) {
    EXPECT_EQ(text[static_cast<std::size_t>(row) * 81 + 80], '\n') << "row " << row + 1;
  }
  const std::optional<Snapshot> shot = read_snapshot(directory.path(), "shot");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->row(1), std::string("A").append(79, ' '));
  EXPECT_EQ(shot->row(2).substr(4, 4), "???~");
  EXPECT_EQ(shot->row(3), std::string(80, ' '));
}

TEST_P(SnapshotOfMode, ColoursAreHexDigitsAndDotsWhereNoCharacterStands) {
  const std::string colours = file_contents(directory.path() / "shot.colors");
  const ModeCase& c = GetParam();
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(c.rows) * 81);
  const std::optional<Snapshot> shot = read_snapshot(directory.path(), "shot");
  ASSERT_TRUE(shot);
  const std::string yellow(1, c.yellow_digit);
  EXPECT_EQ(shot->colors[0], yellow + std::string(79, '.'));
  EXPECT_EQ(shot->colors[1].substr(3, 6), std::string(".").append(4, c.yellow_digit).append("."));
  EXPECT_EQ(shot->colors[2], std::string(79, '.') + yellow);
  EXPECT_EQ(shot->colors[3], std::string(80, '.'));
}

TEST_P(SnapshotOfMode, PictureIsTheModesResolutionInRgb) {
  const ModeCase& c = GetParam();
  const std::optional<Snapshot> shot = read_snapshot(directory.path(), "shot");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width_px, c.width_px);
  EXPECT_EQ(shot->height_px, c.height_px);
  const int glyph_pixels = shot->count(c.yellow, PixelRect{0, 0, 8, c.cell_height_px});
  EXPECT_GT(glyph_pixels, 0);
  EXPECT_EQ(shot->count(kBlack, PixelRect{0, 0, 8, c.cell_height_px}), 8 * c.cell_height_px - glyph_pixels)
      << "the rest of the cell is background";
  EXPECT_EQ(shot->pixel(c.width_px - 1, c.height_px - 1), c.yellow == kWhite ? kWhite : kLightRed);
  EXPECT_EQ(shot->pixel(c.width_px / 2, c.height_px - 1), kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SnapshotOfMode,
    ::testing::Values(ModeCase{DisplayMode::Mode12, 30, 640, 480, 16, 'e', kYellow},
                      ModeCase{DisplayMode::Mode9, 25, 640, 350, 14, 'e', kYellow},
                      ModeCase{DisplayMode::Mode2, 25, 640, 200, 8, '1', kWhite},
                      ModeCase{DisplayMode::Mode0, 25, 640, 400, 16, 'e', kYellow}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
      return "Mode" + std::to_string(static_cast<int>(info.param.mode));
    });

TEST(SnapshotPicture, ShowsColourZeroInTheMode9Background) {
  ScratchDirectory directory;
  Display display{{DisplayMode::Mode9}};
  ASSERT_TRUE(display.enter_mode(DisplayMode::Mode9));
  display.set_background(8);
  display.put_char(1, 1, 'A', 14);
  ASSERT_FALSE(write_snapshot(snapshot_files(display), directory.path(), "blue"));

  const std::optional<Snapshot> shot = read_snapshot(directory.path(), "blue");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->pixel(320, 200), kDarkBlue);
  EXPECT_EQ(shot->count(kBlack), 0);
  const int glyph_pixels = shot->count(kYellow, PixelRect{0, 0, 8, 14});
  EXPECT_GT(glyph_pixels, 0);
  EXPECT_EQ(shot->count(kDarkBlue, PixelRect{0, 0, 8, 14}), 8 * 14 - glyph_pixels);
}

TEST(SnapshotWriting, NamesTheFileItCouldNotWriteAndWhy) {
  Display display{{DisplayMode::Mode12}};
  const std::optional<SnapshotFailure> failed =
      write_snapshot(snapshot_files(display), "/nonexistent/zentab", "shot");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->path.filename(), "shot.txt");
  EXPECT_EQ(failed->reason, "No such file or directory");
}

}  // namespace
}  // namespace zentab
