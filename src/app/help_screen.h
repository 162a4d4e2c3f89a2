#pragma once

#include "screen/console.h"

namespace zentab {

// A page of fixed text; returns after any key, which has no further meaning.
void show_help_screen(Console& console);

}  // namespace zentab
