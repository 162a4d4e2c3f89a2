#pragma once

#include "screen/console.h"

namespace zentab {

// The description of the antenna whose patterns are catalogued; returns
// after any key.
void show_product_screen(Console& console);

}  // namespace zentab
