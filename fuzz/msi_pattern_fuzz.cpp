// Feeds arbitrary bytes to the reader of the shared plain-text pattern
// format (.msi, .pln) and holds every pattern it accepts to the checks of
// maker_pattern_checks.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "maker_pattern_checks.h"
#include "pattern/formats/msi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zentab::fuzz::check_read(zentab::read_msi_text(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
