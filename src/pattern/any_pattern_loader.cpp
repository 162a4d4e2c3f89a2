#include "pattern/any_pattern_loader.h"

#include "pattern/maker_pattern.h"

namespace zentab {

AnyPatternLoad load_any_pattern_file(const std::filesystem::path& path, PatternData& pattern,
                                     std::optional<float>& stated_tilt) {
  if (!is_maker_pattern_file_name(path)) {
    const LoadOutcome outcome = load_pattern_file(path, pattern);
    if (outcome == LoadOutcome::Usable) stated_tilt.reset();
    return {outcome, {}};
  }
  const MakerRead read = read_maker_pattern_file(path);
  if (!read.pattern) {
    // The reasons that the program's own format shares keep their own message.
    if (read.fault == FileFault::CannotOpen) return {LoadOutcome::CannotOpen, {}};
    if (read.fault == FileFault::NotRegularFile) return {LoadOutcome::NotRegularFile, {}};
    return {LoadOutcome::BadSharedFormat,
            read.line > 0 ? "Line " + std::to_string(read.line) + ": " + read.error : "The file " + read.error + "."};
  }
  pattern = maker_pattern_data(*read.pattern, PatternPlane::Vertical);
  // The rays follow the beam the samples measure, not the tilt the file states.
  stated_tilt = measure_maker_pattern(*read.pattern).tilt_deg;
  return {LoadOutcome::Usable, {}};
}

}  // namespace zentab
