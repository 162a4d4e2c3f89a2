#include "platform/shared/output_file.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace zentab {

bool write_whole_file(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path& temporary)>& write) {
  std::filesystem::path temporary = path;
  temporary += ".part-" + std::to_string(::getpid());
  std::error_code error;
  if (write(temporary)) {
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace zentab
