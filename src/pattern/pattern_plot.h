#pragma once

// The polar plot of the loaded pattern over a side view of the antenna site:
// horizon, terrain and tower, the outline of the pattern, the three beam rays
// at the file's beamtilt, a dipole reference scaled by the antenna's gain,
// the legend, and either the beam labels (Calculate range) or the file's
// header and name (Display patterns), with the maker's notice at the foot.

#include <string_view>

namespace zentab {

struct Console;
struct SessionState;

// Clears the screen and draws the whole plot, stores the beamtilt that the
// file name carries in `plot_beamtilt` and returns without waiting for a key.
// Afterwards the world window (0, -80)-(200, 80) is in force and, in the
// 16-colour modes, the current colour is 15.
void plot_pattern(Console& console, SessionState& session);

// The beamtilt a pattern file name carries: minus the digit that is its
// second character, so "S6ZENTAB.DAT" gives -6; 0 when the name is shorter
// or that character is not a digit.
float beamtilt_from_file_name(std::string_view file_name);

// The angle, in degrees, added to every sample angle: 90 for the vertical
// plane "V" (0 degrees then points right along the horizon), 0 for the
// horizontal plane "H" (0 degrees points up); any other plane text keeps the
// offset of the previous plot.
float plane_angle_offset(std::string_view plane, float previous_offset_deg);

}  // namespace zentab
