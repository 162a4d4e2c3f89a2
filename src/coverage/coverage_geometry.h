#pragma once

// The flat-earth coverage geometry: from the antenna's height, beamwidth and
// beamtilt, where its rays meet the ground and how far the radio horizon is.

#include "session/coverage_types.h"

namespace zentab {

// Heights are in feet and distances in miles throughout the geometry.
inline constexpr double kFeetPerMile = 5280;

// The whole computation, a pure function of its inputs. Every intermediate
// value is rounded to single precision as it is stored, and `pi` is the
// session's 3.14156, so the printed digits come out as the screens expect.
//
// Inputs with no real or representable result get these answers:
//  - HAAT below 0 (a valley site, the antenna below the average terrain):
//    flat terrain has no answer for it, so the height counts by its size and
//    every result is that of a mast of the same height. The distances of the
//    rays already take the size of the height; the radio horizon and its dip
//    then agree with them instead of having no real value.
//  - A distance beyond the single range (a beamtilt vanishingly close to 0,
//    a HAAT of enormous size) is held as the largest single value, so every
//    screen prints it in the overflow form of its number pattern and every
//    comparison treats it as lying beyond the horizon. A tilt so small that
//    it is 0 in radians counts the same way, unless the HAAT is 0 too.
//  - A beamwidth so wide that its rays lose their precision still gives
//    finite rays; the results are those of the rounded angles.
// No result is ever an infinity or a NaN for finite inputs.
CoverageResult compute_coverage(const SiteInputs& inputs, float pi);

}  // namespace zentab
