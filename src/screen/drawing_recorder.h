#pragma once

// A listener for the drawing operations of the display, for front ends that
// want the picture as vectors rather than pixels. The screens run without
// one; then every hook is a single test of a null pointer, and no pixel
// depends on whether a recorder listens.

#include <cstdint>

namespace zentab {

class DrawingRecorder {
 public:
  virtual ~DrawingRecorder() = default;

  // A line between two exact pixel positions (whole numbers, not clipped,
  // possibly far off the screen), both ends included, in a palette index.
  virtual void line(double x0, double y0, double x1, double y1, std::uint8_t index) = 0;
  // One pixel, already known to lie on the screen.
  virtual void point(int x, int y, std::uint8_t index) = 0;
  // An ellipse outline round an exact pixel centre, radii in pixels.
  virtual void ellipse(double cx, double cy, double rx, double ry, std::uint8_t index) = 0;
  // A character written into its opaque cell (rows and columns from 1).
  virtual void character(int row, int column, std::uint8_t code, std::uint8_t index) = 0;
  // Every pixel and cell set to colour 0.
  virtual void cleared() = 0;
  // Text rows first_row..last_row moved up by one row.
  virtual void scrolled(int first_row, int last_row) = 0;
};

}  // namespace zentab
