#pragma once

// The maker's notice at the foot of the pattern plot. The plot draws a small
// ring round the lower-case "c" of the notice, which makes it a copyright
// mark; the ring's place is fixed, so the notice is laid out to put that "c"
// in the ring's column.

#include <string_view>

#include "screen/display_mode.h"

namespace zentab {

inline constexpr std::string_view kPlotFooterText = "ZENTAB coverage planner  -  THE HALVARD CO.  c 1990";

// The text column that the ring encircles, in every display mode.
inline constexpr int kCopyrightMarkColumn = 75;

// Where the notice starts so that its last "c" stands under the ring.
inline constexpr int kPlotFooterColumn =
    kCopyrightMarkColumn - static_cast<int>(kPlotFooterText.rfind('c'));

static_assert(kPlotFooterColumn >= 1, "the notice must start inside the row");
static_assert(kPlotFooterColumn + static_cast<int>(kPlotFooterText.size()) - 1 <= 80,
              "the notice must end inside the row, or it would wrap");

// The footer row: the viewport's bottom row, written without a line end so
// that nothing scrolls.
inline constexpr ByLayout<int> kPlotFooterRow{29, 24};

}  // namespace zentab
