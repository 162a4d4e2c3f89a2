#pragma once

// The display's drawing operations, kept as SVG elements in the order they
// were drawn, so that later items cover earlier ones as on the screen: lines
// (consecutive segments of one colour joined into polylines), points,
// ellipses, and text in its opaque character cells.

#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/drawing_recorder.h"

namespace zentab {

class SvgRecorder final : public DrawingRecorder {
 public:
  explicit SvgRecorder(const Display& display) : display_(display) {}

  void line(double x0, double y0, double x1, double y1, std::uint8_t index) override;
  void point(int x, int y, std::uint8_t index) override;
  void ellipse(double cx, double cy, double rx, double ry, std::uint8_t index) override;
  void character(int row, int column, std::uint8_t code, std::uint8_t index) override;
  void cleared() override;
  void scrolled(int first_row, int last_row) override;

  // False once the text has scrolled, which moves pixels these elements
  // cannot follow; the plot never scrolls.
  bool complete() const { return !scrolled_; }

  // The whole document: a viewBox of the mode's resolution, the background,
  // then every element in the palette's colours as they are now.
  std::string document();

 private:
  struct Polyline {
    std::vector<std::pair<double, double>> points;
    std::uint8_t index = 0;
  };
  struct TextRun {
    int row = 0, column = 0;  // of the first character
    std::vector<std::uint8_t> codes;
    std::uint8_t index = 0;
  };
  void flush();
  std::string colour(std::uint8_t index) const;

  const Display& display_;
  // Colours are looked up as each element is finished; the plot sets the
  // background before it draws.
  std::vector<std::string> elements_;
  Polyline polyline_;
  TextRun text_;
  bool scrolled_ = false;
};

}  // namespace zentab
