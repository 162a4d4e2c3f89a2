#pragma once

// Where the system's data files (the catalog and the pattern files) are
// found: in the current directory, as always, and for an installed program
// also in its data folder.

#include <filesystem>
#include <string>

namespace zentab {

// The path to open for a data file of that name. A name that exists in the
// current directory is used from there, unchanged; otherwise a relative name
// found in `installed_data_dir` is used from that folder. With no installed
// folder (an empty path), or when the name is in neither place, the name is
// returned unchanged, so opening it fails as it always did.
std::filesystem::path find_data_file(const std::string& name, const std::filesystem::path& installed_data_dir);

}  // namespace zentab
