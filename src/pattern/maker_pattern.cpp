#include "pattern/maker_pattern.h"

#include <algorithm>
#include <cmath>

#include "pattern/formats/maker_text.h"
#include "pattern/formats/msi_reader.h"
#include "pattern/formats/nsma_reader.h"
#include "pattern/pattern_loader.h"
#include "pattern/pattern_measure.h"

namespace zentab {
namespace {

constexpr double kFullTurnDeg = 360;
constexpr double kSideways = 90;  // degrees off the horizon where the front ends

// The level of a block at an angle, linear between its samples, the block
// taken as closed round the circle.
float loss_at(const std::vector<MakerSample>& samples, double angle_deg) {
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    const MakerSample& a = samples[i];
    const MakerSample& b = samples[(i + 1) % n];
    const double end = i + 1 < n ? b.angle_deg : b.angle_deg + kFullTurnDeg;
    double at = angle_deg;
    if (at < a.angle_deg) at += kFullTurnDeg;
    if (at >= a.angle_deg && at <= end) {
      if (end == a.angle_deg) return a.loss_db;
      return static_cast<float>(a.loss_db + (at - a.angle_deg) / (end - a.angle_deg) * (b.loss_db - a.loss_db));
    }
  }
  return samples.front().loss_db;
}

// The angle of least loss of the vertical block, refined by the parabola
// through it and its neighbours, as a signed angle below the horizon
// (-180 to 180).
double least_loss_angle(const std::vector<MakerSample>& samples) {
  const std::size_t n = samples.size();
  std::size_t best = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (samples[i].loss_db < samples[best].loss_db) best = i;
  }
  double angle = samples[best].angle_deg;
  if (n >= 3) {
    const MakerSample& before = samples[(best + n - 1) % n];
    const MakerSample& after = samples[(best + 1) % n];
    const double x0 = before.angle_deg - (best == 0 ? kFullTurnDeg : 0);
    const double x1 = angle;
    const double x2 = after.angle_deg + (best + 1 == n ? kFullTurnDeg : 0);
    const double y0 = before.loss_db, y1 = samples[best].loss_db, y2 = after.loss_db;
    const double denominator = (x0 - x1) * (x0 - x2) * (x1 - x2);
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator;
    const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator;
    const double vertex = -b / (2 * a);
    if (a > 0 && std::isfinite(vertex)) angle = std::clamp(vertex, x0, x2);
  }
  if (angle >= kFullTurnDeg / 2) angle -= kFullTurnDeg;
  if (angle < -kFullTurnDeg / 2) angle += kFullTurnDeg;
  return angle;
}

// Measures are kept to hundredths of a degree: samples a degree or half a
// degree apart support no finer figure, and the screens then show no noise.
float to_hundredths(double value) { return static_cast<float>(std::round(value * 100) / 100 + 0.0); }

}  // namespace

MakerFormat maker_format_of(const std::filesystem::path& path) {
  const std::string extension = upper_case_text(path.extension().string());
  if (extension == ".MSI" || extension == ".PLN") return MakerFormat::Msi;
  if (extension == ".ADF" || extension == ".NSM") return MakerFormat::Nsma;
  return MakerFormat::None;
}

bool is_maker_pattern_file_name(const std::filesystem::path& path) {
  return maker_format_of(path) != MakerFormat::None;
}

MakerRead read_maker_pattern_file(const std::filesystem::path& path) {
  const MakerFormat format = maker_format_of(path);
  if (format == MakerFormat::None) return {std::nullopt, 0, "is not a .msi, .pln, .adf or .nsm file"};
  const MakerFileText file = read_maker_file_text(path);
  if (!file.text) return {std::nullopt, 0, file.error, file.fault};
  return format == MakerFormat::Msi ? read_msi_text(*file.text) : read_nsma_text(*file.text);
}

PatternData maker_pattern_data(const MakerPattern& pattern, PatternPlane plane) {
  PatternData data;
  data.model_text = pattern.make.empty() ? pattern.name : pattern.name.empty() ? pattern.make : pattern.make + " " + pattern.name;
  data.frequency_mhz = pattern.frequency_mhz.value_or(0);
  data.frequency_max_mhz = pattern.frequency_max_mhz.value_or(0);
  data.gain_dbd = pattern.gain_dbd.value_or(0);
  data.description_text = pattern.comment;
  data.plane = std::string(1, plane == PatternPlane::Vertical ? 'V' : 'H');
  const std::vector<MakerSample>& samples = plane == PatternPlane::Vertical ? pattern.vertical : pattern.horizontal;
  const int count = std::min(static_cast<int>(samples.size()), kMaxPatternSamples);
  for (int i = 0; i < count; ++i) {
    data.angles[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i)].angle_deg;
    data.levels[static_cast<std::size_t>(i)] = std::min(samples[static_cast<std::size_t>(i)].loss_db, kLowestLevelDb);
  }
  data.angles[static_cast<std::size_t>(count)] = static_cast<float>(kFullTurnDeg);
  data.levels[static_cast<std::size_t>(count)] = data.levels[0];
  data.last_index = count;
  return data;
}

std::optional<std::string> vertical_peak_fault(const MakerPattern& pattern) {
  if (pattern.vertical.empty()) return std::nullopt;
  const double peak = least_loss_angle(pattern.vertical);
  if (std::fabs(peak) <= kSideways) return std::nullopt;
  return "the VERTICAL block's strongest direction lies behind the antenna";
}

MakerMeasures measure_maker_pattern(const MakerPattern& pattern) {
  MakerMeasures measures;
  if (!pattern.vertical.empty()) measures.tilt_deg = to_hundredths(-least_loss_angle(pattern.vertical));
  if (pattern.tilt_deg) measures.stated_tilt_deg = 0.0f - *pattern.tilt_deg;
  const PatternData vertical = maker_pattern_data(pattern, PatternPlane::Vertical);
  if (const std::optional<PatternPeak> peak = strongest_sample(vertical)) {
    if (const std::optional<float> width = half_power_beamwidth(vertical, *peak)) measures.beamwidth_deg = to_hundredths(*width);
  }
  if (!pattern.horizontal.empty()) {
    measures.front_to_back_db = loss_at(pattern.horizontal, kFullTurnDeg / 2) - loss_at(pattern.horizontal, 0);
  }
  return measures;
}

bool tilts_disagree(const MakerMeasures& measures) {
  return measures.stated_tilt_deg &&
         std::fabs(static_cast<double>(*measures.stated_tilt_deg) - measures.tilt_deg) > kTiltDisagreementDeg;
}

}  // namespace zentab
