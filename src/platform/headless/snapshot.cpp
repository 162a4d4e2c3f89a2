#include "platform/headless/snapshot.h"

#include "platform/shared/output_file.h"
#include "platform/shared/png_writer.h"

namespace zentab {
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

SnapshotFiles snapshot_files(const Display& display) {
  std::optional<std::string> png = display_png(display);
  return {joined_lines(snapshot_text(display)), joined_lines(snapshot_colours(display)), std::move(png)};
}

std::optional<SnapshotFailure> write_snapshot(const SnapshotFiles& files, const std::filesystem::path& directory,
                                              std::string_view name) {
  const std::string stem(name);
  const std::filesystem::path png_path = directory / (stem + ".png");
  if (!files.png) return SnapshotFailure{png_path, "the picture could not be encoded"};
  const std::vector<OutputPart> parts = {{directory / (stem + ".txt"), files.text},
                                         {directory / (stem + ".colors"), files.colours},
                                         {png_path, *files.png}};
  // All three or none: a snapshot is never left with a part missing.
  if (std::optional<OutputFailure> failure = write_output_files(parts)) {
    return SnapshotFailure{parts[failure->part].path, std::move(failure->reason)};
  }
  return std::nullopt;
}

}  // namespace zentab
