#pragma once

// A snapshot records the screen in three files that diff well and can be
// checked by eye: NAME.txt (the text grid), NAME.colors (the colour of each
// character as a hex digit) and NAME.png (the picture as shown).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.h"
#include "screen/text_dump.h"

namespace zentab {

// The three files' contents; `png` is empty when the picture could not be encoded.
struct SnapshotFiles {
  std::string text;
  std::string colours;
  std::optional<std::string> png;

  std::size_t size_bytes() const { return text.size() + colours.size() + (png ? png->size() : 0); }
  friend bool operator==(const SnapshotFiles&, const SnapshotFiles&) = default;
};

SnapshotFiles snapshot_files(const Display& display);

// Lines as the text files hold them, each ended by a line feed.
std::string joined_lines(const std::vector<std::string>& lines);

// The file that could not be written, and why.
struct SnapshotFailure {
  std::filesystem::path path;
  std::string reason;
};

// Writes the three files into `directory`, each replaced whole (see
// write_output_file).
std::optional<SnapshotFailure> write_snapshot(const SnapshotFiles& files, const std::filesystem::path& directory,
                                              std::string_view name);

}  // namespace zentab
