#pragma once

// Glyphs of the emulated display, 8 pixels wide, in code page 437 order.
// The tables are generated at build time from the packaged VGA console fonts
// (tools/psf_to_cpp), so no font is kept in the source tree.

#include <cstdint>
#include <span>

namespace zentab {

// The rows of one glyph for a character cell of the given height (16, 14 or
// 8 pixels), top row first; bit 7 of each row is the leftmost pixel. An empty
// span for a height without a font.
std::span<const std::uint8_t> glyph_rows(int cell_height_px, std::uint8_t code);

}  // namespace zentab
