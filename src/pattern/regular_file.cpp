#include "pattern/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "pattern/file_descriptor.h"

namespace zentab {

FileBytes read_regular_file(const std::filesystem::path& path, std::size_t largest) {
  FileBytes result;
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    result.fault = FileFault::CannotOpen;
    result.error_number = errno;
    return result;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.fault = FileFault::CannotOpen;
    result.error_number = errno;
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.fault = FileFault::NotRegularFile;
    return result;
  }
  // One byte beyond the bound tells a file that is too large (or grows) apart.
  const std::size_t wanted = largest + 1;
  if (status.st_size > 0) result.bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), wanted));
  char buffer[65536];
  while (result.bytes.size() < wanted) {
    const std::size_t ask = std::min(sizeof buffer, wanted - result.bytes.size());
    const ssize_t got = ::read(file.get(), buffer, ask);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.fault = FileFault::ReadError;
      result.error_number = errno;
      return result;
    }
    if (got == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (result.bytes.size() > largest) {
    result.bytes.resize(largest);
    result.fault = FileFault::TooLarge;
  }
  return result;
}

std::string file_fault_reason(const FileBytes& file, const std::string& largest_text) {
  switch (file.fault) {
    case FileFault::None:
      return {};
    case FileFault::CannotOpen:
      return "cannot be opened (" + std::string(std::strerror(file.error_number)) + ")";
    case FileFault::NotRegularFile:
      return "is not a regular file";
    case FileFault::TooLarge:
      return "is larger than " + largest_text;
    case FileFault::ReadError:
      return "cannot be read (" + std::string(std::strerror(file.error_number)) + ")";
  }
  return {};
}

}  // namespace zentab
