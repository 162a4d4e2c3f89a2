#pragma once

// Input from outside read as a stream: a file or a pipe named by its path, or
// standard input for "-". The path is opened once, without blocking and
// closed on exec, and the opened descriptor is checked before anything is
// read: a regular file or a pipe is read, anything else (a folder, a device,
// a socket) is refused, so a name swapped between a check and the open can
// neither block the open nor make the program read a device.

#include <cstddef>
#include <string>

namespace zentab {

class StreamedInput {
 public:
  // The reason is empty when the input is open.
  explicit StreamedInput(const std::string& path);
  ~StreamedInput();
  StreamedInput(const StreamedInput&) = delete;
  StreamedInput& operator=(const StreamedInput&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // "cannot be opened (No such file or directory)", "is not a regular file or a pipe".
  const std::string& reason() const { return reason_; }

  // Up to `size` bytes; 0 at the end; -1 when reading fails (the reason set).
  long read(char* buffer, std::size_t size);

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string reason_;
};

}  // namespace zentab
