#include "platform/batch/pattern_source.h"

#include <filesystem>

#include "pattern/pattern_loader.h"
#include "pattern/pattern_measure.h"
#include "pattern/pattern_plot.h"
#include "pattern/unusable_pattern_screen.h"
#include "platform/batch/people_number.h"

namespace zentab {

PatternSourceRead read_pattern_source(const std::string& path, PatternPlane plane) {
  PatternSource source;
  source.file_name = std::filesystem::path(path).filename().string();
  if (is_maker_pattern_file_name(path)) {
    MakerRead read = read_maker_pattern_file(path);
    if (!read.pattern) {
      return {std::nullopt, read.line > 0 ? path + ": line " + std::to_string(read.line) + ": " + read.error
                                          : path + " " + read.error};
    }
    source.data = std::make_shared<const PatternData>(maker_pattern_data(*read.pattern, plane));
    source.measures = measure_maker_pattern(*read.pattern);
    source.tilt_deg = source.measures.tilt_deg;
    source.stated_tilt_deg = source.tilt_deg;
    source.beamwidth_deg = source.measures.beamwidth_deg;
    source.sample_lines = plane == PatternPlane::Vertical ? read.pattern->vertical_lines : read.pattern->horizontal_lines;
    if (tilts_disagree(source.measures)) {
      source.warning = path + " states a tilt of " + people_degrees(*source.measures.stated_tilt_deg) +
                       " degrees, but its vertical samples peak at " + people_degrees(source.measures.tilt_deg) +
                       " degrees; the measured tilt is used";
    }
    source.shared_format = std::move(read.pattern);
    return {std::move(source), {}};
  }

  auto data = std::make_shared<PatternData>();
  std::string open_failure;
  const LoadOutcome outcome = load_pattern_file(path, *data, &open_failure);
  if (outcome == LoadOutcome::CannotOpen) return {std::nullopt, path + " cannot be opened (" + open_failure + ")."};
  if (outcome != LoadOutcome::Usable) return {std::nullopt, path + std::string(unusable_pattern_reason(outcome))};
  source.tilt_deg = beamtilt_from_file_name(source.file_name);
  if (data->plane == "V") {
    if (const std::optional<PatternPeak> peak = strongest_sample(*data)) {
      source.beamwidth_deg = half_power_beamwidth(*data, *peak);
    }
  }
  source.sample_lines = data->last_index + 1;
  source.data = std::move(data);
  return {std::move(source), {}};
}

}  // namespace zentab
