#include "coverage/panel_layout.h"

#include "screen/text_ops.h"

namespace zentab {

void clear_panel(TextScreen& text, DisplayMode mode) {
  const int offset = kPanelRowOffset[mode];
  for (int row = kPanelFirstRow; row <= kPanelLastRow; ++row) {
    text.locate(row - offset, kPanelColumn);
    text.print_line(blanks(kPanelWidth));
  }
}

void draw_double_frame(GraphicsSurface& graphics, FrameCorners inner, FrameCorners outer) {
  constexpr bool kBox = true;
  graphics.draw_line(inner.first, inner.second, kFrameColour, kBox);
  graphics.draw_line(outer.first, outer.second, kFrameColour, kBox);
}

}  // namespace zentab
