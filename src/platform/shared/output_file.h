#pragma once

// Writing a file the user names, whatever is at that name:
// - nothing, or a plain file: the new file is written unnamed (O_TMPFILE) in
//   the same folder and linked into place, so the old file is replaced whole
//   or not at all and a killed run leaves nothing behind. Where the file
//   system has no unnamed files, a temporary NAME.zentab-tmp-PID-N in the
//   same folder takes its place, renamed over the file when complete.
//   A replaced file keeps its permissions.
// - a symbolic link: followed; its target is replaced as above, in the
//   target's folder, and the link stays.
// - a device or a FIFO: opened for writing and written through, never
//   created, truncated or replaced (/dev/null stays a device; /dev/full
//   fails with "No space left on device").

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

// The temporary name's marker, for the documentation and the tests.
inline constexpr std::string_view kTemporaryMarker = ".zentab-tmp-";

// Writes `bytes` to `path`; returns why it failed ("No space left on
// device"), or nothing.
std::optional<std::string> write_output_file(const std::filesystem::path& path, std::string_view bytes);

// Fills the file through the descriptor it is given (the file open for
// writing), then puts it in place as above; returns why it failed, or
// nothing. A failing filler leaves nothing behind and no file replaced.
using DescriptorFiller = std::function<std::optional<std::string>(int fd)>;
std::optional<std::string> write_output_file(const std::filesystem::path& path, const DescriptorFiller& fill);

// Files that belong together, such as the three of a snapshot.
struct OutputPart {
  std::filesystem::path path;
  std::string_view bytes;
};
struct OutputFailure {
  std::size_t part = 0;  // the part that failed
  std::string reason;
};

// Writes each part as write_output_file does, but every plain file's new
// content is written in full before any is put in place: a disk that fills
// up, a file too large or a folder that refuses a file leaves every file as
// it was. (Devices and FIFOs are written through in their turn after that;
// a failure in the instant of linking into place, rarer still, can leave the
// parts before it replaced.)
std::optional<OutputFailure> write_output_files(const std::vector<OutputPart>& parts);

// Writes all of `bytes` to an open descriptor; returns why it failed, or nothing.
std::optional<std::string> write_to_descriptor(int fd, std::string_view bytes);

// Writes `bytes` to standard output; returns why it failed, or nothing.
std::optional<std::string> write_standard_output(std::string_view bytes);

}  // namespace zentab
