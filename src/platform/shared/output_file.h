#pragma once

#include <filesystem>
#include <functional>

namespace zentab {

// Writes a file whole or not at all: `write` fills a temporary file in the
// same folder, which then takes the file's name. Returns false, leaving no
// file behind, when anything fails.
bool write_whole_file(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path& temporary)>& write);

}  // namespace zentab
