#pragma once

#include <utility>
#include <vector>

#include "screen/backend.h"
#include "screen/display.h"
#include "screen/graphics_surface.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace zentab {

// The emulated PC as the screens see it: one display with its text grid,
// drawing surface and keyboard, fed by whichever backend runs the program.
struct Console {
  Console(Backend& backend_in, std::vector<DisplayMode> offered_modes)
      : backend(backend_in),
        display(std::move(offered_modes)),
        text(display),
        graphics(text),
        keyboard(backend_in, text) {}

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Backend& backend;
  Display display;
  TextScreen text;
  GraphicsSurface graphics;
  Keyboard keyboard;
};

}  // namespace zentab
