#include "pattern/data_files.h"

#include <system_error>

namespace zentab {

std::filesystem::path find_data_file(const std::string& name, const std::filesystem::path& installed_data_dir) {
  const std::filesystem::path here{name};
  if (installed_data_dir.empty() || name.empty() || here.is_absolute()) return here;
  std::error_code error;
  // Anything of that name here counts, a folder or a broken link too: the
  // current directory always wins, and its file's problem is the one reported.
  if (std::filesystem::exists(std::filesystem::symlink_status(here, error))) return here;
  const std::filesystem::path installed = installed_data_dir / here;
  if (std::filesystem::exists(installed, error)) return installed;
  return here;
}

}  // namespace zentab
