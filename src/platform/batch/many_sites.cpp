#include "platform/batch/many_sites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

#include "planning/receiver_height.h"
#include "platform/batch/planning_messages.h"
#include "platform/batch/shortest_number.h"
#include "platform/batch/site_values.h"
#include "session/session_state.h"

namespace zentab {
namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kOutputPiece = 1 << 16;
// Patterns kept read (some 25 kB each); a table naming more reads them again.
constexpr std::size_t kPatternsKept = 256;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

struct ManySites::Columns {
  std::size_t count = 0;
  std::optional<std::size_t> haat, beamwidth, tilt, distance, rx_height, pattern;
  std::vector<std::size_t> copied;  // the other columns, in their order
  std::vector<std::string> copied_names;
};

struct ManySites::CachedPattern {
  std::optional<PatternSource> source;
  std::string error;
};

ManySites::ManySites(ManySitesOptions options, std::function<void(std::string_view)> write, std::ostream& err)
    : options_(std::move(options)), write_(std::move(write)), err_(err) {
  if (options_.aim) shape_.aim = options_.ray;
  shape_.units = options_.units;
}

ManySites::~ManySites() = default;

void ManySites::report(long line_number, std::string_view reason) {
  err_ << options_.file_label << ':' << line_number << ": " << reason << '\n';
}

void ManySites::take(const CsvLine& line) {
  if (failed_) return;
  if (!seen_header_) {
    take_header(line);
  } else {
    take_row(line);
  }
}

void ManySites::take_header(const CsvLine& line) {
  seen_header_ = true;
  if (line.too_long || !split_csv_line(line.text, fields_)) {
    failed_ = true;
    report(line.number, line.too_long ? "the header row is longer than 65536 bytes" : "a quoted name is not closed");
    return;
  }
  auto columns = std::make_unique<Columns>();
  columns->count = fields_.size();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string name = lower_case(trimmed(fields_[i]));
    std::optional<std::size_t>* known = name == "haat"                           ? &columns->haat
                                        : name == "beamwidth"                    ? &columns->beamwidth
                                        : name == "tilt" && !options_.aim        ? &columns->tilt
                                        : name == "distance" && options_.aim     ? &columns->distance
                                        : name == "rx_height"                    ? &columns->rx_height
                                        : name == "pattern"                      ? &columns->pattern
                                                                                 : nullptr;
    if (known != nullptr && !*known) {
      *known = i;
    } else {
      columns->copied.push_back(i);
      columns->copied_names.push_back(fields_[i]);
    }
  }
  const char* missing = !columns->haat                                          ? "haat"
                        : !columns->beamwidth && !columns->pattern              ? "beamwidth"
                        : options_.aim && !columns->distance                    ? "distance"
                        : !options_.aim && !columns->tilt && !columns->pattern  ? "tilt"
                                                                                : nullptr;
  if (missing != nullptr) {
    failed_ = true;
    report(line.number, std::string("the header row has no ") + missing + " column");
    return;
  }
  shape_.rx_height = columns->rx_height || (options_.rx_height && *options_.rx_height != 0);
  columns_ = std::move(columns);
  if (options_.jsonl) return;
  for (const std::string& name : columns_->copied_names) {
    append_csv_field(buffer_, name);
    buffer_ += ',';
  }
  const std::vector<std::string> names = coverage_field_names(shape_);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) buffer_ += ',';
    buffer_ += names[i];
  }
  buffer_ += '\n';
  write_(buffer_);
  buffer_.clear();
  csv_rows_ = std::make_unique<CsvRowFormatter>(shape_, write_);
}

const ManySites::CachedPattern& ManySites::pattern_named(const std::string& path) {
  auto found = patterns_.find(path);
  if (found != patterns_.end()) return *found->second;
  // However many patterns a table names, only so many are kept at once.
  if (patterns_.size() >= kPatternsKept) patterns_.clear();
  auto cached = std::make_unique<CachedPattern>();
  const std::filesystem::path file = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path)
                                                                               : options_.pattern_folder / path;
  PatternSourceRead read = read_pattern_source(file.string(), PatternPlane::Vertical);
  cached->source = std::move(read.source);
  cached->error = std::move(read.error);
  return *patterns_.emplace(path, std::move(cached)).first->second;
}

std::optional<std::string> ManySites::compute_row(long) {
  const Columns& c = *columns_;
  auto cell = [&](const std::optional<std::size_t>& column) {
    return column ? trimmed(fields_[*column]) : std::string_view();
  };
  const PatternSource* pattern = nullptr;
  if (const std::string_view path = cell(c.pattern); !path.empty()) {
    const CachedPattern& cached = pattern_named(std::string(path));
    if (!cached.source) return "pattern: " + cached.error;
    pattern = &*cached.source;
  }

  // A value of the row, or the pattern's when the cell is empty.
  auto value = [&](SiteValue which, const char* name, const std::optional<std::size_t>& column,
                   const float* fallback, float& target) -> std::optional<std::string> {
    const std::string_view text = cell(column);
    SiteValueRead read;
    if (!text.empty()) {
      read = read_site_value(which, text, options_.units);
    } else if (fallback != nullptr) {
      read = check_site_value(which, *fallback, options_.units);
    } else {
      return std::string(name) + " is empty";
    }
    if (!read.value) return std::string(name) + ": " + read.error;
    target = *read.value;
    return std::nullopt;
  };

  SiteInputs given;
  float rx_height = options_.rx_height.value_or(0);
  float distance = 0;
  const float* pattern_width = pattern && pattern->beamwidth_deg ? &*pattern->beamwidth_deg : nullptr;
  const float* pattern_tilt = pattern ? &pattern->tilt_deg : nullptr;
  const float rx_default = rx_height;
  if (auto why = value(SiteValue::Haat, "haat", c.haat, nullptr, given.haat_ft)) return why;
  if (auto why = value(SiteValue::Beamwidth, "beamwidth", c.beamwidth, pattern_width, given.beamwidth_deg)) return why;
  if (options_.aim) {
    if (auto why = value(SiteValue::Distance, "distance", c.distance, nullptr, distance)) return why;
  } else if (auto why = value(SiteValue::Tilt, "tilt", c.tilt, pattern_tilt, given.beamtilt_deg)) {
    return why;
  }
  if (auto why = value(SiteValue::RxHeight, "rx_height", c.rx_height, &rx_default, rx_height)) return why;
  if (rx_height != 0 && !receiver_height_usable(std::fabs(given.haat_ft), rx_height)) {
    return "rx_height: the receiver is not below the antenna";
  }

  if (options_.aim) {
    const AimAnswer answer = aim_beamtilt({height_to_ft(given.haat_ft, options_.units), given.beamwidth_deg,
                                           distance_to_mi(distance, options_.units), options_.ray,
                                           height_to_ft(rx_height, options_.units)},
                                          kProgramPi);
    if (!answer.tilt_deg) return "distance: " + aim_out_of_reach(answer, options_.ray, distance, options_.units);
    given.beamtilt_deg = *answer.tilt_deg;
  }
  if (options_.jsonl) {
    CoverageRecord record = coverage_record(given, rx_height, options_.units);
    record.aim_distance = distance;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < c.copied.size(); ++i) object[c.copied_names[i]] = fields_[c.copied[i]];
    add_coverage_json(object, shape_, record);
    buffer_ += object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    buffer_ += '\n';
  } else {
    copied_.clear();
    for (const std::size_t column : c.copied) {
      append_csv_field(copied_, fields_[column]);
      copied_ += ',';
    }
    // Computed here, formatted on the formatter's thread: the two halves of
    // the work are about even.
    CoverageRecord record = coverage_record(given, rx_height, options_.units);
    record.aim_distance = distance;
    csv_rows_->add(copied_, record);
  }
  return std::nullopt;
}

void ManySites::take_row(const CsvLine& line) {
  std::optional<std::string> why;
  if (line.too_long) {
    why = "the row is longer than 65536 bytes";
  } else if (trimmed(line.text).empty()) {
    return;  // a blank line is no row
  } else if (!split_csv_line(line.text, fields_)) {
    why = "a quoted field is not closed";
  } else if (fields_.size() != columns_->count) {
    why = "the row has " + std::to_string(fields_.size()) + " fields, the header " + std::to_string(columns_->count);
  } else {
    why = compute_row(line.number);
  }
  if (why) {
    ++bad_rows_;
    report(line.number, *why);
  } else {
    ++rows_done_;
  }
  flush_if_full();
}

void ManySites::flush_if_full() {
  if (buffer_.size() < kOutputPiece) return;
  write_(buffer_);
  buffer_.clear();
}

void ManySites::finish() {
  if (!seen_header_) {
    failed_ = true;
    err_ << options_.file_label << ": no header row\n";
  }
  if (csv_rows_) csv_rows_->finish();
  if (!buffer_.empty()) write_(buffer_);
  buffer_.clear();
}

}  // namespace zentab
