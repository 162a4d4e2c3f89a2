#include "app/help_screen.h"

#include "app/text_page.h"

namespace zentab {

namespace {

constexpr PageLine kHelpPage[] = {
    {2, 34, "DOWNTILT HELP"},
    {5, 5, "Calculate - Allows you to input data for an existing or proposed"},
    {6, 17, "site.  By providing output data in miles from the site, it"},
    {7, 17, "will show you the area illuminated between the lower and"},
    {8, 17, "upper -3 dB points on the antenna's major lobe.  Optionally,"},
    {9, 17, "tables of height or beamtilt may be selected."},
    {13, 5, "Display - Presents the patterns of the KRN-512 SLIDE-AIM 800 MHz"},
    {14, 15, "adjustable antenna at beamtilts from -3 to -8 degrees"},
    {15, 15, "and provides illumination data for various user-selected"},
    {16, 15, "mounting heights."},
    {22, 28, "Press any key to continue"},
};

}  // namespace

void show_help_screen(Console& console) { show_text_page(console, kHelpPage); }

}  // namespace zentab
