#pragma once

// Reading a whole file from outside, safely: the path is opened once
// (without blocking, closed on exec), the opened descriptor is checked to be
// a regular file, and only then read, up to a bound. Nothing is looked at by
// name before the open, so a file swapped for a pipe or a device between a
// check and the open cannot make the program wait or read for ever.

#include <cstddef>
#include <filesystem>
#include <string>

namespace zentab {

enum class FileFault {
  None,
  CannotOpen,      // missing, unreadable, or a folder on the way is missing
  NotRegularFile,  // a folder, device, pipe or socket: opened but never read
  TooLarge,        // more bytes than the bound
  ReadError,       // the read itself failed
};

struct FileBytes {
  std::string bytes;  // what was read; at most the bound
  FileFault fault = FileFault::None;
  int error_number = 0;  // errno of a failed open or read
};

// Reads the file at `path`; with `largest` bytes read and more to come the
// result is TooLarge, holding the first `largest` bytes.
FileBytes read_regular_file(const std::filesystem::path& path, std::size_t largest);

// The reason to show after the file's name, without a full stop:
// "cannot be opened (No such file or directory)", "is not a regular file".
// `largest_text` names the bound, as in "1 MiB".
std::string file_fault_reason(const FileBytes& file, const std::string& largest_text);

}  // namespace zentab
