#include "platform/shared/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "pattern/file_descriptor.h"

namespace zentab {
namespace {

// More links than this in a row are a loop, as the kernel counts them.
constexpr int kMostLinksFollowed = 40;
// How long a FIFO is given to find a reader: a reader started beside the
// program may come a little later, but nobody waits for ever.
constexpr auto kFifoReaderWait = std::chrono::seconds(1);
constexpr auto kFifoReaderPoll = std::chrono::milliseconds(10);

std::string reason(int error_number) { return std::strerror(error_number); }

}  // namespace

std::optional<std::string> write_to_descriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return reason(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

namespace {

// The bytes of the file open as `from`, from its start, into `to`.
std::optional<std::string> copy_descriptor(int from, int to) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(from, buffer, sizeof buffer, at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return reason(errno);
    }
    if (got == 0) return std::nullopt;
    if (std::optional<std::string> failure = write_to_descriptor(to, std::string_view(buffer, static_cast<std::size_t>(got)))) {
      return failure;
    }
    at += got;
  }
}

// The name that symbolic links at `path` lead to in the end (which need not
// exist yet), or why there is none.
struct LinkTarget {
  std::filesystem::path path;
  int error_number = 0;
};

LinkTarget final_target(std::filesystem::path path) {
  for (int hops = 0; hops <= kMostLinksFollowed; ++hops) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return {path, 0};
      return {{}, errno};
    }
    if (!S_ISLNK(status.st_mode)) return {path, 0};
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length < 0) return {{}, errno};
    if (static_cast<std::size_t>(length) == sizeof target) return {{}, ENAMETOOLONG};
    const std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {{}, ELOOP};
}

// A device or FIFO, written through. The file is the one inspected:
// opened again by its name, it must still be the same.
std::optional<std::string> write_through(const std::filesystem::path& path, const struct stat& inspected,
                                         const DescriptorFiller& fill) {
  const auto deadline = std::chrono::steady_clock::now() + kFifoReaderWait;
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // A FIFO with no reader refuses a non-blocking open: give one a moment to come.
  while (!file.valid() && errno == ENXIO && S_ISFIFO(inspected.st_mode) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kFifoReaderPoll);
    file = FileDescriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  }
  if (!file.valid()) {
    if (errno == ENXIO && S_ISFIFO(inspected.st_mode)) return "no process reads from the FIFO";
    return reason(errno);
  }
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) return reason(errno);
  if (opened.st_dev != inspected.st_dev || opened.st_ino != inspected.st_ino) return "it was replaced meanwhile";
  // From here on a full pipe waits for its reader, as any writer would.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return reason(errno);
  if (std::optional<std::string> failure = fill(file.get())) return failure;
  if (!file.close()) return reason(errno);
  return std::nullopt;
}

// Where a plain file is replaced: the folder, held open, and the name in it.
struct Place {
  FileDescriptor folder;
  std::string name;
  std::optional<mode_t> kept_mode;  // the permissions of the file replaced
};

std::string temporary_name(const std::string& name, int attempt) {
  // Short enough for any file system's longest name.
  constexpr std::size_t kLongestStem = 200;
  return name.substr(0, kLongestStem) + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" +
         std::to_string(attempt);
}

// Links the complete unnamed file `file` into place: straight to its name
// when there is no file yet, else under a temporary name renamed over it.
// Returns the error number of the first step that failed, 0 on success.
int link_into_place(const FileDescriptor& file, const Place& place) {
  const std::string by_descriptor = "/proc/self/fd/" + std::to_string(file.get());
  const auto link_as = [&](const std::string& name) {
    // AT_EMPTY_PATH needs a privilege; /proc reaches the same file without.
    if (::linkat(file.get(), "", place.folder.get(), name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (::linkat(AT_FDCWD, by_descriptor.c_str(), place.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
  };
  if (!place.kept_mode) {
    const int error = link_as(place.name);
    if (error != EEXIST) return error;
  }
  for (int attempt = 0;; ++attempt) {
    const std::string temporary = temporary_name(place.name, attempt);
    const int error = link_as(temporary);
    if (error == EEXIST) continue;
    if (error != 0) return error;
    if (::renameat(place.folder.get(), temporary.c_str(), place.folder.get(), place.name.c_str()) == 0) return 0;
    const int rename_error = errno;
    ::unlinkat(place.folder.get(), temporary.c_str(), 0);
    return rename_error;
  }
}

// Whether an error of making or linking an unnamed file means only that the
// file system (or a missing /proc without the privilege) cannot do it.
bool unnamed_files_unsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT || error == EPERM ||
         error == EXDEV;
}

// A plain file's new content, written in full but not yet in place: an
// unnamed file, or where the file system has none a temporary name.
struct Staged {
  Place place;
  FileDescriptor unnamed;
  std::string temporary;  // the named way's file, removed unless renamed into place
};

std::optional<std::string> stage_named(Staged& staged, const DescriptorFiller& fill) {
  const Place& place = staged.place;
  for (int attempt = 0;; ++attempt) {
    const std::string temporary = temporary_name(place.name, attempt);
    FileDescriptor file(::openat(place.folder.get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) {
      if (errno == EEXIST) continue;
      return reason(errno);
    }
    staged.temporary = temporary;
    std::optional<std::string> failure = fill(file.get());
    if (!failure && place.kept_mode && ::fchmod(file.get(), *place.kept_mode) != 0) failure = reason(errno);
    if (!failure && !file.close()) failure = reason(errno);
    return failure;
  }
}

// Writes the content where it waits: the unnamed way first; where the file
// system cannot make unnamed files, the named way.
std::optional<std::string> stage(Staged& staged, const DescriptorFiller& fill) {
  const Place& place = staged.place;
  FileDescriptor file(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file.valid()) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return stage_named(staged, fill);
    return reason(errno);
  }
  if (std::optional<std::string> failure = fill(file.get())) return failure;
  if (place.kept_mode && ::fchmod(file.get(), *place.kept_mode) != 0) return reason(errno);
  staged.unnamed = std::move(file);
  return std::nullopt;
}

// Puts the written content in place of the file.
std::optional<std::string> place_staged(Staged& staged) {
  const Place& place = staged.place;
  if (staged.unnamed.valid()) {
    const int error = link_into_place(staged.unnamed, place);
    if (error == 0) return std::nullopt;
    if (!unnamed_files_unsupported(error)) return reason(error);
    // The bytes are written already (and may come from a stream that cannot
    // be read again): copied from the unnamed file.
    const int from = staged.unnamed.get();
    if (std::optional<std::string> failure = stage_named(staged, [from](int to) { return copy_descriptor(from, to); })) {
      return failure;
    }
  }
  if (::renameat(place.folder.get(), staged.temporary.c_str(), place.folder.get(), place.name.c_str()) != 0) {
    return reason(errno);
  }
  staged.temporary.clear();
  return std::nullopt;
}

void discard_staged(const Staged& staged) {
  if (!staged.temporary.empty()) ::unlinkat(staged.place.folder.get(), staged.temporary.c_str(), 0);
}

std::optional<std::string> place_of(const std::filesystem::path& path, std::optional<mode_t> kept_mode, Place& place) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  place = Place{FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), path.filename().string(),
                kept_mode};
  if (!place.folder.valid()) return reason(errno);
  if (place.name.empty() || place.name == "." || place.name == "..") return reason(EISDIR);
  return std::nullopt;
}

// Where one output goes: a plain file's place, or a device or FIFO to write through.
struct Destination {
  std::optional<Place> place;
  std::filesystem::path through;
  struct stat through_status {};
};

std::optional<std::string> destination_of(const std::filesystem::path& path, Destination& destination) {
  if (path.empty()) return reason(ENOENT);
  // What is there, looked at without opening it for writing, which would
  // wait on a FIFO and could start a device. The kernel follows the links,
  // the magic ones of /proc (/dev/stdout) too.
  const FileDescriptor existing(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!existing.valid()) {
    if (errno != ENOENT) return reason(errno);
    // Nothing there, or a link to a name yet to be made.
    const LinkTarget target = final_target(path);
    if (target.error_number != 0) return reason(target.error_number);
    return place_of(target.path, std::nullopt, destination.place.emplace());
  }
  struct stat status {};
  if (::fstat(existing.get(), &status) != 0) return reason(errno);
  if (S_ISDIR(status.st_mode)) return reason(EISDIR);
  if (!S_ISREG(status.st_mode)) {
    destination.through = path;
    destination.through_status = status;
    return std::nullopt;
  }
  // A plain file is replaced where it lies, in the folder of its last link.
  char* const real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return reason(errno);
  const std::filesystem::path real_path(real);
  std::free(real);
  return place_of(real_path, status.st_mode & 07777, destination.place.emplace());
}

}  // namespace

std::optional<std::string> write_output_file(const std::filesystem::path& path, std::string_view bytes) {
  return write_output_file(path, [bytes](int fd) { return write_to_descriptor(fd, bytes); });
}

std::optional<std::string> write_output_file(const std::filesystem::path& path, const DescriptorFiller& fill) {
  Destination destination;
  if (std::optional<std::string> failure = destination_of(path, destination)) return failure;
  if (!destination.place) return write_through(destination.through, destination.through_status, fill);
  Staged staged{std::move(*destination.place), {}, {}};
  std::optional<std::string> failure = stage(staged, fill);
  if (!failure) failure = place_staged(staged);
  if (failure) discard_staged(staged);
  return failure;
}

std::optional<OutputFailure> write_output_files(const std::vector<OutputPart>& parts) {
  std::vector<Destination> destinations(parts.size());
  std::vector<Staged> staged;
  staged.reserve(parts.size());
  const auto fail = [&](std::size_t part, std::string why) {
    for (const Staged& each : staged) discard_staged(each);
    return OutputFailure{part, std::move(why)};
  };
  const auto filler = [](std::string_view bytes) {
    return [bytes](int fd) { return write_to_descriptor(fd, bytes); };
  };
  // Every plain file's content is written before any is put in place, so a
  // full disk or a file too large leaves all of them as they were.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (std::optional<std::string> failure = destination_of(parts[i].path, destinations[i])) return fail(i, *failure);
    if (!destinations[i].place) continue;
    staged.push_back(Staged{std::move(*destinations[i].place), {}, {}});
    if (std::optional<std::string> failure = stage(staged.back(), filler(parts[i].bytes))) return fail(i, *failure);
  }
  std::size_t next_staged = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool plain = destinations[i].place.has_value();
    std::optional<std::string> failure =
        plain ? place_staged(staged[next_staged++])
              : write_through(destinations[i].through, destinations[i].through_status, filler(parts[i].bytes));
    if (failure) {
      for (std::size_t rest = plain ? next_staged - 1 : next_staged; rest < staged.size(); ++rest) {
        discard_staged(staged[rest]);
      }
      return OutputFailure{i, std::move(*failure)};
    }
  }
  return std::nullopt;
}

std::optional<std::string> write_standard_output(std::string_view bytes) {
  return write_to_descriptor(STDOUT_FILENO, bytes);
}

}  // namespace zentab
