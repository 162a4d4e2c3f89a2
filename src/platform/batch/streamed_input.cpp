#include "platform/batch/streamed_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zentab {

StreamedInput::StreamedInput(const std::string& path) {
  int fd = STDIN_FILENO;
  if (path != "-") {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      reason_ = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
      return;
    }
    owned_ = true;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    reason_ = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
  } else if (owned_ && !S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    reason_ = "is not a regular file or a pipe";
  } else if (S_ISDIR(status.st_mode)) {
    reason_ = "is a folder";
  }
  if (!reason_.empty()) {
    if (owned_) ::close(fd);
    return;
  }
  // Checked: from now on a read may wait for a writer, as a stream does.
  if (owned_) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  fd_ = fd;
}

StreamedInput::~StreamedInput() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

long StreamedInput::read(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    // A standard input left non-blocking by whoever started the program.
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd wait{fd_, POLLIN, 0};
      ::poll(&wait, 1, -1);
      continue;
    }
    reason_ = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return -1;
  }
}

}  // namespace zentab
