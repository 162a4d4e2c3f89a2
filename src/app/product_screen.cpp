#include "app/product_screen.h"

#include "app/text_page.h"

namespace zentab {

namespace {

constexpr PageLine kProductPage[] = {
    {2, 20, "MODEL KRN-512 VARIABLE BEAMTILT ANTENNA"},
    {4, 5, "     The KRN-512 is an omnidirectional base-station antenna for the"},
    {5, 5, "800 MHz land-mobile band. Its collinear array of half-wave dipoles"},
    {6, 5, "gives a gain of 8-1/2 dBd with a narrow vertical beam, so the power"},
    {7, 5, "goes where the users are instead of over their heads. The SLIDE-AIM"},
    {8, 5, "feed tilts that beam electrically from 3 to 8 degrees below the"},
    {9, 5, "horizon, adjustable in the field, while the radiating pattern stays"},
    {10, 5, "omnidirectional around the tower. One antenna covers sites that"},
    {11, 5, "would otherwise need several fixed-tilt models."},
    {13, 5, "     The beamtilt is set at the antenna after installation, and the"},
    {14, 5, "setting can be read there at any time: a scale on the SLIDE-AIM"},
    {15, 5, "housing shows the tilt in whole degrees. No special tools are"},
    {16, 5, "needed, and the antenna need not be lowered from the tower to"},
    {17, 5, "change its coverage."},
    {18, 5, "The patterns that follow show the KRN-512 at each of its tilts."},
    {23, 28, "Press any key to continue"},
};

}  // namespace

void show_product_screen(Console& console) { show_text_page(console, kProductPage); }

}  // namespace zentab
