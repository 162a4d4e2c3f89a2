#pragma once

// The data folder of an installed program: share/zentab beside the folder of
// the executable (PREFIX/bin/zentab finds PREFIX/share/zentab), so a moved
// install keeps working without a setting.

#include <filesystem>

namespace zentab {

// That folder, or an empty path when it does not exist (as for a program
// run from its build tree).
std::filesystem::path installed_data_folder();

}  // namespace zentab
