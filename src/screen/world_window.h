#pragma once

// Points in world and in pixel coordinates, and the world window that maps
// one onto the other.

namespace zentab {

struct WorldPoint {
  float x = 0;
  float y = 0;
};

// A pixel position in double precision: whole pixels once a world point has
// been mapped, but not limited to the screen or to the pen's 16 bits.
struct PixelPoint {
  double x = 0;
  double y = 0;
};

// The world window of the graphics layer: the world rectangle and its scale.
struct WorldWindow {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double sx = 1, sy = 1;  // pixels per world unit
  bool active = false;    // false: coordinates are pixels
  friend bool operator==(const WorldWindow&, const WorldWindow&) = default;

  // The pixel a world point maps to, rounded half away from zero.
  PixelPoint to_pixel(WorldPoint p) const;
  // The world point of a pixel, each coordinate rounded to single precision.
  WorldPoint to_world(PixelPoint p) const;
};

}  // namespace zentab
