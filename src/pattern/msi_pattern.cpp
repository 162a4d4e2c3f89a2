#include "pattern/msi_pattern.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <fstream>

#include "pattern/pattern_loader.h"
#include "pattern/pattern_measure.h"
#include "screen/decimal_prefix.h"

namespace zentab {
namespace {

constexpr double kFullTurnDeg = 360;

std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (is_blank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && is_blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

// A number at the start of the text, as a single; `rest` gets what follows
// (a unit, say). Nothing when no number starts there or it does not fit.
std::optional<float> leading_number(std::string_view text, std::string_view* rest = nullptr) {
  text = trimmed(text);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const std::optional<DecimalPrefix> read =
      read_decimal_prefix(std::string_view(first, static_cast<std::size_t>(last - first)));
  if (!read || !std::isfinite(read->value) || std::fabs(read->value) > FLT_MAX) return std::nullopt;
  if (rest != nullptr) *rest = trimmed(std::string_view(first + read->length, static_cast<std::size_t>(last - first) - read->length));
  return static_cast<float>(read->value);
}

// A field that is a number and nothing else.
std::optional<float> whole_number(std::string_view field) {
  std::string_view rest;
  const std::optional<float> value = leading_number(field, &rest);
  if (!value || !rest.empty()) return std::nullopt;
  return value;
}

enum class Keyword {
  Name, Make, Frequency, HWidth, VWidth, FrontToBack, Gain, Tilt, Polarization, Comment, Horizontal, Vertical, Other
};

Keyword keyword_named(const std::string& word) {
  static const std::pair<const char*, Keyword> kKeywords[] = {
      {"NAME", Keyword::Name},       {"MAKE", Keyword::Make},
      {"FREQUENCY", Keyword::Frequency}, {"H_WIDTH", Keyword::HWidth},
      {"V_WIDTH", Keyword::VWidth},  {"FRONT_TO_BACK", Keyword::FrontToBack},
      {"GAIN", Keyword::Gain},       {"TILT", Keyword::Tilt},
      {"POLARIZATION", Keyword::Polarization}, {"COMMENT", Keyword::Comment},
      {"HORIZONTAL", Keyword::Horizontal}, {"VERTICAL", Keyword::Vertical},
  };
  for (const auto& [name, keyword] : kKeywords) {
    if (word == name) return keyword;
  }
  return Keyword::Other;
}

class Parser {
 public:
  explicit Parser(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      lines_.push_back(text.substr(start, stop - start));
      start = stop + 1;
    }
  }

  MsiRead run() {
    MsiPattern pattern;
    bool keyword_seen = false;
    bool horizontal_seen = false;
    bool vertical_seen = false;
    while (next_ < lines_.size()) {
      const int number = static_cast<int>(next_) + 1;
      const std::string_view line = trimmed(lines_[next_++]);
      if (line.empty()) continue;
      const std::vector<std::string_view> fields = fields_of(line);
      const Keyword keyword = keyword_named(upper(fields.front()));
      const std::string_view value = trimmed(line.substr(fields.front().size()));
      std::optional<std::string> error;
      switch (keyword) {
        case Keyword::Horizontal:
        case Keyword::Vertical: {
          const bool vertical = keyword == Keyword::Vertical;
          if (vertical ? vertical_seen : horizontal_seen) return fail(number, "a second " + upper(fields.front()) + " block");
          (vertical ? vertical_seen : horizontal_seen) = true;
          if (std::optional<MsiRead> failure = read_block(number, fields, vertical ? pattern.vertical : pattern.horizontal))
            return *failure;
          continue;
        }
        case Keyword::Other:
          if (number == first_text_line() && pattern.name.empty()) {
            pattern.name = std::string(line);  // a name alone on the first line
          } else {
            pattern.other_keywords.emplace_back(fields.front(), value);
          }
          continue;
        case Keyword::Name: pattern.name = value; break;
        case Keyword::Make: pattern.make = value; break;
        case Keyword::Comment: pattern.comment = value; break;
        case Keyword::Polarization: pattern.polarization = value; break;
        case Keyword::Frequency: error = number_value(value, "FREQUENCY", pattern.frequency_mhz); break;
        case Keyword::HWidth: error = number_value(value, "H_WIDTH", pattern.h_width_deg); break;
        case Keyword::VWidth: error = number_value(value, "V_WIDTH", pattern.v_width_deg); break;
        case Keyword::FrontToBack: error = number_value(value, "FRONT_TO_BACK", pattern.front_to_back_db); break;
        case Keyword::Gain: error = gain_value(value, pattern.gain_dbd); break;
        case Keyword::Tilt: pattern.tilt_deg = tilt_value(value); break;
      }
      if (error) return fail(number, *error);
      keyword_seen = true;
    }
    if (!keyword_seen) return fail(0, "has no keyword lines (NAME, MAKE, FREQUENCY, GAIN, ...)");
    if (!horizontal_seen) return fail(0, "has no HORIZONTAL block");
    if (!vertical_seen) return fail(0, "has no VERTICAL block");
    return {std::move(pattern), 0, {}};
  }

 private:
  static MsiRead fail(int line, std::string error) { return {std::nullopt, line, std::move(error)}; }

  int first_text_line() const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (!trimmed(lines_[i]).empty()) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  static std::optional<std::string> number_value(std::string_view value, const char* keyword,
                                                 std::optional<float>& target) {
    target = leading_number(value);
    if (!target) return std::string(keyword) + " needs a number, not '" + std::string(value) + "'";
    return std::nullopt;
  }

  static std::optional<std::string> gain_value(std::string_view value, std::optional<float>& target) {
    std::string_view unit;
    const std::optional<float> gain = leading_number(value, &unit);
    if (!gain) return "GAIN needs a number, not '" + std::string(value) + "'";
    target = upper(unit) == "DBI" ? *gain - kDbiOverDbd : *gain;
    return std::nullopt;
  }

  // A number, a word such as ELECTRICAL followed by a number, or nothing.
  static std::optional<float> tilt_value(std::string_view value) {
    const std::vector<std::string_view> fields = fields_of(value);
    for (std::size_t i = 0; i < fields.size() && i < 2; ++i) {
      if (const std::optional<float> tilt = leading_number(fields[i])) return tilt;
    }
    return std::nullopt;
  }

  std::optional<MsiRead> read_block(int header_line, const std::vector<std::string_view>& header,
                                    std::vector<MsiSample>& samples) {
    const std::string name = upper(header.front());
    const std::optional<float> count = header.size() == 2 ? whole_number(header[1]) : std::nullopt;
    if (!count || *count < 1 || *count > kMaxPatternSamples || *count != std::floor(*count)) {
      return fail(header_line, name + " needs the number of its lines, 1 to " + std::to_string(kMaxPatternSamples));
    }
    const int wanted = static_cast<int>(*count);
    while (static_cast<int>(samples.size()) < wanted) {
      if (next_ >= lines_.size()) {
        return fail(header_line, "the " + name + " block has " + std::to_string(samples.size()) + " of its " +
                                     std::to_string(wanted) + " lines");
      }
      const int number = static_cast<int>(next_) + 1;
      const std::string_view line = trimmed(lines_[next_]);
      if (line.empty()) {
        ++next_;
        continue;
      }
      const std::vector<std::string_view> fields = fields_of(line);
      if (keyword_named(upper(fields.front())) != Keyword::Other) {
        return fail(header_line, "the " + name + " block has " + std::to_string(samples.size()) + " of its " +
                                     std::to_string(wanted) + " lines");
      }
      ++next_;
      const std::optional<float> angle = whole_number(fields.front());
      const std::optional<float> loss = fields.size() == 2 ? whole_number(fields[1]) : std::nullopt;
      if (!angle || !loss) return fail(number, "'" + std::string(line) + "' is not an angle and a loss");
      if (*angle < 0 || *angle >= kFullTurnDeg) return fail(number, "angle " + std::string(fields.front()) + " is outside 0 to 359");
      if (!samples.empty() && *angle <= samples.back().angle_deg) {
        return fail(number, "angle " + std::string(fields.front()) + " does not follow the angle before it");
      }
      samples.push_back({*angle, std::fabs(*loss)});
    }
    return std::nullopt;
  }

  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// The level of a block at an angle, linear between its samples, the block
// taken as closed round the circle.
float loss_at(const std::vector<MsiSample>& samples, double angle_deg) {
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    const MsiSample& a = samples[i];
    const MsiSample& b = samples[(i + 1) % n];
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
// through it and its neighbours, as a signed angle below the horizon.
float least_loss_angle(const std::vector<MsiSample>& samples) {
  const std::size_t n = samples.size();
  std::size_t best = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (samples[i].loss_db < samples[best].loss_db) best = i;
  }
  double angle = samples[best].angle_deg;
  if (n >= 3) {
    const MsiSample& before = samples[(best + n - 1) % n];
    const MsiSample& after = samples[(best + 1) % n];
    const double x0 = before.angle_deg - (best == 0 ? kFullTurnDeg : 0);
    const double x1 = angle;
    const double x2 = after.angle_deg + (best + 1 == n ? kFullTurnDeg : 0);
    const double y0 = before.loss_db, y1 = samples[best].loss_db, y2 = after.loss_db;
    const double denominator = (x0 - x1) * (x0 - x2) * (x1 - x2);
    const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / denominator;
    const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / denominator;
    if (a > 0) angle = std::clamp(-b / (2 * a), x0, x2);
  }
  if (angle >= kFullTurnDeg / 2) angle -= kFullTurnDeg;
  return static_cast<float>(angle);
}

bool is_text_byte(unsigned char c) { return c >= 32 || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 26; }

}  // namespace

MsiRead read_msi_text(std::string_view text) { return Parser(text).run(); }

MsiRead read_msi_file(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return {std::nullopt, 0, std::filesystem::exists(path, error) ? "is not a regular file" : "cannot be opened"};
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {std::nullopt, 0, "cannot be opened"};
  if (size > kLargestMsiFile) return {std::nullopt, 0, "is larger than 1 MiB"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, 0, "cannot be opened"};
  // The size was checked first, so a file that grows meanwhile is read only
  // as far as it was then.
  std::string text(static_cast<std::size_t>(size), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  const auto binary =
      std::find_if(text.begin(), text.end(), [](char c) { return !is_text_byte(static_cast<unsigned char>(c)); });
  if (binary != text.end()) {
    const int line = 1 + static_cast<int>(std::count(text.begin(), binary, '\n'));
    return {std::nullopt, 0, "is not a text file (a control byte on line " + std::to_string(line) + ")"};
  }
  return read_msi_text(text);
}

bool is_msi_file_name(const std::filesystem::path& path) {
  const std::string extension = upper(path.extension().string());
  return extension == ".MSI" || extension == ".PLN";
}

PatternData msi_pattern_data(const MsiPattern& pattern, PatternPlane plane) {
  PatternData data;
  data.model_text = pattern.make.empty() ? pattern.name : pattern.name.empty() ? pattern.make : pattern.make + " " + pattern.name;
  data.frequency_mhz = pattern.frequency_mhz.value_or(0);
  data.gain_dbd = pattern.gain_dbd.value_or(0);
  data.description_text = pattern.comment;
  data.plane = plane == PatternPlane::Vertical ? "V" : "H";
  const std::vector<MsiSample>& samples = plane == PatternPlane::Vertical ? pattern.vertical : pattern.horizontal;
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

MsiMeasures measure_msi_pattern(const MsiPattern& pattern) {
  MsiMeasures measures;
  measures.tilt_deg = pattern.tilt_deg ? -*pattern.tilt_deg : -least_loss_angle(pattern.vertical);
  const PatternData vertical = msi_pattern_data(pattern, PatternPlane::Vertical);
  if (const std::optional<PatternPeak> peak = strongest_sample(vertical)) {
    measures.beamwidth_deg = half_power_beamwidth(vertical, *peak);
  }
  if (!pattern.horizontal.empty()) {
    measures.front_to_back_db = loss_at(pattern.horizontal, kFullTurnDeg / 2) - loss_at(pattern.horizontal, 0);
  }
  return measures;
}

}  // namespace zentab
