#pragma once

// The NSMA/TIA antenna data format (files ending .adf or .nsm), in which
// North American land-mobile and microwave makers publish patterns:
// comma-separated records "KEYWORD:,value," (REVNUM, ANTMAN, MODNUM,
// DESCR1.., LOWFRQ, HGHFRQ, GUNITS, MDGAIN, ELTILT, ...), then pattern cuts,
// each a PATCUT (AZ or H: horizontal; EL or V: vertical), POLARI, NUPOIN and
// FSTLST record followed by NUPOIN lines "angle,value,", and ENDFIL.
//
// Elevation angles are positive above the horizon, so a beam tilted 6
// degrees down peaks at -6; they become the program's vertical angles,
// which grow below the horizon. Azimuths grow clockwise seen from above.
// Of each plane the first co-polar cut (V/V, H/H) is read; cross-polar cuts
// and cuts of other geometries are passed over.

#include <string_view>

#include "pattern/maker_pattern.h"

namespace zentab {

MakerRead read_nsma_text(std::string_view text);

}  // namespace zentab
