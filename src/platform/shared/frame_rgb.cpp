#include "platform/shared/frame_rgb.h"

#include <array>
#include <cstdint>

namespace zentab {

std::vector<Rgb> frame_rgb(const Display& display) {
  // Pixels hold indices 0 to 15 only, so the palette is looked up once per frame.
  std::array<Rgb, 16> palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = display.rgb(static_cast<std::uint8_t>(i));
  }
  const std::vector<std::uint8_t>& indices = display.pixels();
  std::vector<Rgb> rgb;
  rgb.reserve(indices.size());
  for (std::uint8_t index : indices) rgb.push_back(palette[index & 15u]);
  return rgb;
}

}  // namespace zentab
