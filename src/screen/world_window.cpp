#include "screen/world_window.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zentab {
namespace {

// A double as the nearest single-precision value, without the undefined
// conversion of values beyond the float range.
float to_float(double v) {
  if (std::isnan(v)) return static_cast<float>(v);
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

}  // namespace

PixelPoint WorldWindow::to_pixel(WorldPoint p) const {
  if (!active) return {std::round(static_cast<double>(p.x)), std::round(static_cast<double>(p.y))};
  return {std::round((p.x - xmin) * sx), std::round((ymax - p.y) * sy)};
}

WorldPoint WorldWindow::to_world(PixelPoint p) const {
  if (!active) return {to_float(p.x), to_float(p.y)};
  return {to_float(xmin + p.x / sx), to_float(ymax - p.y / sy)};
}

}  // namespace zentab
