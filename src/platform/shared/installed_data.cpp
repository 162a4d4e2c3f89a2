#include "platform/shared/installed_data.h"

#include <system_error>

namespace zentab {

std::filesystem::path installed_data_folder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = (executable.parent_path() / ".." / "share" / "zentab").lexically_normal();
  if (!std::filesystem::is_directory(folder, error)) return {};
  return folder;
}

}  // namespace zentab
