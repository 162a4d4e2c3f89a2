#include "platform/batch/batch_runner.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "planning/aim.h"
#include "planning/ground_profile.h"
#include "planning/receiver_height.h"
#include "planning/units.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/many_sites.h"
#include "platform/batch/own_format_writer.h"
#include "platform/batch/pattern_report.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/plot_picture.h"
#include "platform/batch/profile_report.h"
#include "platform/batch/shortest_number.h"
#include "platform/batch/site_values.h"
#include "platform/batch/streamed_input.h"
#include "platform/shared/output_file.h"
#include "session/session_state.h"

namespace zentab {
namespace {

constexpr int kBadValueStatus = 2;

const char* command_name(BatchCommand command) {
  switch (command) {
    case BatchCommand::Calc: return "calc";
    case BatchCommand::Heights: return "heights";
    case BatchCommand::Tilts: return "tilts";
    case BatchCommand::Plot: return "plot";
    case BatchCommand::Info: return "info";
    case BatchCommand::Convert: return "convert";
    case BatchCommand::Aim: return "aim";
    case BatchCommand::Profile: return "profile";
  }
  return "";
}

// A failed command: its one line of message and its exit status.
struct Failure {
  std::string message;
  int status = kBadValueStatus;
};

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

DisplayMode mode_named(const std::string& number) {
  if (number == "9") return DisplayMode::Mode9;
  if (number == "2") return DisplayMode::Mode2;
  return DisplayMode::Mode12;
}

AimRay ray_named(const std::string& name) {
  const std::string lower = lower_case(name);
  if (lower == "lobe") return AimRay::Lobe;
  if (lower == "lower") return AimRay::Lower;
  return AimRay::Upper;
}

// The values of a request: site values as given, in the chosen units.
struct SiteRead {
  SiteInputs given;  // the HAAT in the chosen units
  float rx_height = 0;
  float distance = 0;
  std::optional<PatternSource> pattern;
};

class Command {
 public:
  explicit Command(const BatchRequest& request)
      : request_(request), units_(units_named(request.units).value_or(Units::Us)) {}

  std::optional<Failure> read_pattern(SiteRead& read, bool required) const {
    if (request_.pattern.empty()) {
      if (required) return Failure{"--pattern is required"};
      return std::nullopt;
    }
    PatternSourceRead source = read_pattern_source(request_.pattern, PatternPlane::Vertical);
    if (!source.source) return Failure{source.error, kBatchFileErrorStatus};
    if (source.source->data->plane != "V") {
      return Failure{request_.pattern + " is not a vertical pattern", kBatchFileErrorStatus};
    }
    read.pattern = std::move(source.source);
    return std::nullopt;
  }

  // Reads the site values the command takes; a beamwidth or tilt not given
  // comes from the pattern file when there is one.
  std::optional<Failure> read_site(SiteRead& read) const {
    if (std::optional<Failure> failure = read_pattern(read, request_.command == BatchCommand::Profile)) return failure;
    const BatchCommand command = request_.command;
    const std::optional<PatternSource>& pattern = read.pattern;
    const bool profile = command == BatchCommand::Profile;
    const struct {
      SiteValue which;
      const std::optional<std::string>& text;
      float& target;
      bool taken;  // the command uses this value
      std::optional<float> from_pattern;
    } values[] = {
        {SiteValue::Haat, request_.haat, read.given.haat_ft, command != BatchCommand::Heights, std::nullopt},
        {SiteValue::Beamwidth, request_.beamwidth, read.given.beamwidth_deg, !profile,
         pattern ? pattern->beamwidth_deg : std::nullopt},
        // The profile's tilt is mechanical, added to the pattern's own.
        {SiteValue::Tilt, request_.tilt, read.given.beamtilt_deg,
         command != BatchCommand::Tilts && command != BatchCommand::Aim,
         profile ? std::optional<float>(0) : pattern ? std::optional<float>(pattern->tilt_deg) : std::nullopt},
        {SiteValue::Distance, request_.distance, read.distance, command == BatchCommand::Aim, std::nullopt},
        {SiteValue::RxHeight, request_.rx_height, read.rx_height, true, std::optional<float>(0)},
    };
    for (const auto& value : values) {
      if (!value.taken) continue;
      const char* name = site_option_name(value.which);
      SiteValueRead site_value;
      if (value.text) {
        site_value = read_site_value(value.which, *value.text, units_);
      } else if (value.from_pattern) {
        site_value = check_site_value(value.which, *value.from_pattern, units_);
        if (!site_value.value) site_value.error += " (the value of " + request_.pattern + ")";
      } else if (pattern) {
        return Failure{std::string(name) + ": " + request_.pattern + " does not give one; give " + name};
      } else {
        return Failure{std::string(name) + " is required"};
      }
      if (!site_value.value) return Failure{std::string(name) + ": " + site_value.error};
      value.target = *site_value.value;
    }
    if (read.rx_height != 0) {
      // The heights table's lowest height is the one the receiver must stay under.
      const float lowest = command == BatchCommand::Heights ? standard_heights(units_).front()
                                                            : std::fabs(read.given.haat_ft);
      if (!receiver_height_usable(lowest, read.rx_height)) {
        const std::string unit(height_unit(units_));
        return Failure{"--rx-height: a receiver at " + shortest_text(read.rx_height) + " " + unit +
                       " is not below the antenna at " + shortest_text(lowest) + " " + unit};
      }
    }
    return std::nullopt;
  }

  RecordShape shape(const SiteRead& read) const {
    RecordShape shape;
    shape.units = units_;
    shape.rx_height = read.rx_height != 0;
    return shape;
  }

  void write_records(std::ostream& out, CoverageTable table, const std::vector<CoverageRecord>& records,
                     const RecordShape& shape, const std::vector<std::string>& text_before = {}) const {
    const std::string format = lower_case(request_.format);
    if (format == "csv") {
      write_coverage_csv(out, records, shape);
    } else if (format == "json") {
      write_coverage_json(out, records, table == CoverageTable::Single, shape);
    } else {
      for (const std::string& line : text_before) out << line << '\n';
      for (const std::string& line : coverage_text_lines(table, records, shape)) out << line << '\n';
    }
  }

  std::optional<Failure> coverage(std::ostream& out) const {
    SiteRead read;
    if (std::optional<Failure> failure = read_site(read)) return failure;
    const CoverageTable table = request_.command == BatchCommand::Calc      ? CoverageTable::Single
                                : request_.command == BatchCommand::Heights ? CoverageTable::Heights
                                                                            : CoverageTable::Tilts;
    write_records(out, table, coverage_records(table, read.given, read.rx_height, units_), shape(read));
    return std::nullopt;
  }

  std::optional<Failure> aim(std::ostream& out) const {
    SiteRead read;
    if (std::optional<Failure> failure = read_site(read)) return failure;
    const AimRay ray = ray_named(request_.ray);
    const AimAnswer answer =
        aim_beamtilt({height_to_ft(read.given.haat_ft, units_), read.given.beamwidth_deg,
                      distance_to_mi(read.distance, units_), ray, height_to_ft(read.rx_height, units_)},
                     kProgramPi);
    if (!answer.tilt_deg) return Failure{"--distance: " + aim_out_of_reach(answer, ray, read.distance, units_)};
    read.given.beamtilt_deg = *answer.tilt_deg;
    CoverageRecord record = coverage_record(read.given, read.rx_height, units_);
    record.aim_distance = read.distance;
    RecordShape aimed = shape(read);
    aimed.aim = ray;
    static constexpr const char* kRayText[] = {"upper half power point", "major lobe", "lower half power point"};
    const std::string heading = std::string("Beamtilt ") + shortest_text(*answer.tilt_deg) + " degrees puts the " +
                                kRayText[static_cast<int>(ray)] + " " + shortest_text(read.distance) + " " +
                                (units_ == Units::Metric ? "km" : "miles") + " out";
    write_records(out, CoverageTable::Single, {record}, aimed, {heading});
    return std::nullopt;
  }

  std::optional<Failure> read_distance(const std::optional<std::string>& text, const char* name, float& target) const {
    if (!text) return std::nullopt;
    const SiteValueRead read = read_site_value(SiteValue::Distance, *text, units_);
    if (!read.value) {
      std::string why = read.error;
      if (why == "a distance is more than 0") why = "it must be more than 0";
      return Failure{std::string(name) + ": " + why};
    }
    target = *read.value;
    return std::nullopt;
  }

  std::optional<Failure> profile(std::ostream& out) const {
    SiteRead read;
    if (std::optional<Failure> failure = read_site(read)) return failure;
    const PatternSource& pattern = *read.pattern;
    ProfileReport report;
    report.pattern_name = pattern.file_name;
    report.units = units_;
    report.haat = read.given.haat_ft;
    report.rx_height = read.rx_height;
    report.pattern_tilt_deg = pattern.tilt_deg;
    report.mechanical_tilt_deg = read.given.beamtilt_deg;
    report.loss = lower_case(request_.loss) == "plane" ? PathLoss::PlaneEarth : PathLoss::FreeSpace;
    if (std::optional<Failure> failure = read_distance(request_.to, "--to", report.to)) return failure;
    if (std::optional<Failure> failure = read_distance(request_.step, "--step", report.step)) return failure;

    ProfileRequest request;
    request.haat_ft = height_to_ft(std::fabs(report.haat), units_);
    request.rx_height_ft = height_to_ft(report.rx_height, units_);
    request.mechanical_tilt_deg = report.mechanical_tilt_deg;
    request.loss = report.loss;
    request.pattern_tilt_deg = pattern.tilt_deg;
    request.beamwidth_deg = pattern.beamwidth_deg;
    // Default range and step in the chosen units, so the points fall on round distances.
    if (report.to == 0) {
      const CoverageResult level =
          compute_planning_coverage({{request.haat_ft, 1, 0}, request.rx_height_ft}, kProgramPi);
      report.to = distance_from_mi(level.radio_horizon_mi, units_);
    }
    if (report.step == 0) report.step = round_step(report.to, 200);
    request.to_mi = distance_to_mi(report.to, units_);
    request.step_mi = distance_to_mi(report.step, units_);
    if (std::optional<std::string> why = profile_request_refusal(request)) {
      return Failure{"--step: " + *why};
    }
    report.profile = compute_ground_profile(*pattern.data, request, kProgramPi);

    const std::string format = lower_case(request_.format);
    if (format == "png" || format == "svg") {
      if (request_.output.empty()) return Failure{"--output is required for a " + format + " chart"};
      if (!write_profile_picture(report, request_.output, format == "svg" ? PictureFormat::Svg : PictureFormat::Png)) {
        return cannot_write();
      }
      return std::nullopt;
    }
    if (format == "csv") {
      write_profile_csv(out, report);
    } else if (format == "json") {
      write_profile_json(out, report);
    } else {
      write_profile_text(out, report);
    }
    return std::nullopt;
  }

  PatternPlane plane() const { return request_.plane == "H" ? PatternPlane::Horizontal : PatternPlane::Vertical; }

  std::optional<Failure> info(std::ostream& out) const {
    const PatternSourceRead read = read_pattern_source(request_.pattern, plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    if (request_.format == "json") {
      write_facts_json(out, *read.source);
    } else {
      write_facts_text(out, *read.source);
    }
    return std::nullopt;
  }

  std::optional<Failure> plot() const {
    PlotRequest plot;
    plot.mode = mode_named(request_.mode);
    plot.calculate = request_.calculate;
    plot.output = request_.output;
    const std::string extension = lower_case(plot.output.extension().string());
    if (extension == ".svg") {
      plot.format = PictureFormat::Svg;
    } else if (extension != ".png") {
      return Failure{"--output: '" + request_.output + "' must end in .png or .svg"};
    }
    const PatternSourceRead read = read_pattern_source(request_.pattern, plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    if (!write_plot_picture(*read.source, plot)) return cannot_write();
    return std::nullopt;
  }

  std::optional<Failure> convert() const {
    if (!is_msi_file_name(request_.pattern)) {
      return Failure{"PATTERN: '" + request_.pattern + "' is not a .msi or .pln file"};
    }
    const PatternSourceRead read = read_pattern_source(request_.pattern, plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    const std::optional<std::string> text =
        own_format_text(*read.source->data, "Converted from " + read.source->file_name);
    if (!text) return Failure{request_.pattern + " has an angle with more than two decimals", kBatchFileErrorStatus};
    const bool written = write_whole_file(request_.output, [&](const std::filesystem::path& temporary) {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file << *text;
      file.close();
      return static_cast<bool>(file);
    });
    if (!written) return cannot_write();
    return std::nullopt;
  }

  Failure cannot_write() const { return {request_.output + " cannot be written.", kBatchFileErrorStatus}; }

  std::optional<Failure> run(std::ostream& out) const {
    if (lower_case(request_.format) == "jsonl") return Failure{"--format: jsonl goes with --sites"};
    switch (request_.command) {
      case BatchCommand::Calc:
      case BatchCommand::Heights:
      case BatchCommand::Tilts:
        return coverage(out);
      case BatchCommand::Aim:
        return aim(out);
      case BatchCommand::Profile:
        return profile(out);
      case BatchCommand::Info:
        return info(out);
      case BatchCommand::Plot:
        return plot();
      case BatchCommand::Convert:
        return convert();
    }
    return std::nullopt;
  }

  static bool write_text_file(const std::string& path, const std::string& text) {
    return write_whole_file(path, [&](const std::filesystem::path& temporary) {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file << text;
      file.close();
      return static_cast<bool>(file);
    });
  }

 private:
  const BatchRequest& request_;
  Units units_;
};

// Rows done and their rate on a terminal's error line, once a run has lasted
// a second; cleared at the end.
class Progress {
 public:
  explicit Progress(bool shown) : shown_(shown), start_(Clock::now()), last_(start_) {}
  void update(std::int64_t rows) {
    if (!shown_ || (rows & 0xfff) != 0) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::cerr << "\r" << rows << " rows, " << static_cast<long long>(rows / seconds) << " rows/s" << std::flush;
    drawn_ = true;
  }
  ~Progress() {
    if (drawn_) std::cerr << "\r\033[K" << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  Clock::time_point start_, last_;
  bool drawn_ = false;
};

// calc or aim over the rows of --sites, streamed from the input to `out`.
int run_many_sites(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  const std::string name = command_name(request.command);
  ManySitesOptions options;
  options.aim = request.command == BatchCommand::Aim;
  options.ray = ray_named(request.ray);
  options.units = units_named(request.units).value_or(Units::Us);
  options.jsonl = lower_case(request.format) == "jsonl";
  options.file_label = request.sites == "-" ? "stdin" : request.sites;
  if (request.sites != "-") options.pattern_folder = std::filesystem::path(request.sites).parent_path();
  if (request.rx_height) {
    const SiteValueRead read = read_site_value(SiteValue::RxHeight, *request.rx_height, options.units);
    if (!read.value) {
      err << "zentab " << name << ": --rx-height: " << read.error << '\n';
      return kBadValueStatus;
    }
    options.rx_height = read.value;
  }
  // CSV unless jsonl is asked for: text is only the default's name here.
  const std::string format = lower_case(request.format);
  if (format != "text" && format != "csv" && format != "jsonl") {
    err << "zentab " << name << ": --format: --sites writes csv or jsonl\n";
    return kBadValueStatus;
  }

  // Rows are written on a thread of their own while messages are written
  // here: the message stream must not flush the data stream it may be tied to.
  struct Untie {
    std::ostream& stream;
    std::ostream* tied = stream.tie(nullptr);
    ~Untie() { stream.tie(tied); }
  } untie{err};

  StreamedInput input(request.sites);
  if (!input.is_open()) {
    err << "zentab " << name << ": " << options.file_label << ' ' << input.reason() << '\n';
    return kBatchFileErrorStatus;
  }
  bool read_failed = false;
  bool header_failed = false;
  auto stream_into = [&](std::ostream& sink) {
    ManySites sites(options, [&](std::string_view piece) { sink.write(piece.data(), static_cast<std::streamsize>(piece.size())); }, err);
    Progress progress(&err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    CsvLineSplitter lines([&](const CsvLine& line) {
      sites.take(line);
      progress.update(sites.rows_done() + sites.bad_rows());
    });
    std::vector<char> buffer(1 << 16);
    while (!sites.failed()) {
      const long got = input.read(buffer.data(), buffer.size());
      if (got < 0) {
        err << "zentab " << name << ": " << options.file_label << ' ' << input.reason() << '\n';
        read_failed = true;
        break;
      }
      if (got == 0) break;
      lines.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (!sites.failed()) lines.finish();
    sites.finish();
    sink.flush();
    header_failed = sites.failed();
    return !sites.failed() && sites.bad_rows() == 0 && !read_failed;
  };

  bool all_good = false;
  if (request.output.empty()) {
    all_good = stream_into(out);
    if (!out) return kBatchFileErrorStatus;
  } else {
    bool written = false;
    const bool kept = write_whole_file(request.output, [&](const std::filesystem::path& temporary) {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      all_good = stream_into(file);
      file.close();
      written = static_cast<bool>(file);
      // An input without a usable header leaves no file.
      return written && !header_failed;
    });
    if (!kept && header_failed) return kBatchFileErrorStatus;
    if (!kept) {
      err << "zentab " << name << ": " << request.output << " cannot be written.\n";
      return kBatchFileErrorStatus;
    }
  }
  return all_good ? 0 : kBatchFileErrorStatus;
}

}  // namespace

int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  if (!request.sites.empty()) return run_many_sites(request, out, err);
  // Data are kept back until the command has succeeded.
  std::ostringstream data;
  if (const std::optional<Failure> failure = Command(request).run(data)) {
    err << "zentab " << command_name(request.command) << ": " << failure->message << '\n';
    return failure->status;
  }
  const bool to_file = !request.output.empty() && (request.command == BatchCommand::Calc ||
                                                   request.command == BatchCommand::Aim ||
                                                   request.command == BatchCommand::Profile);
  if (to_file) {
    if (data.str().empty()) return 0;  // a chart has been written already
    if (!Command::write_text_file(request.output, data.str())) {
      err << "zentab " << command_name(request.command) << ": " << request.output << " cannot be written.\n";
      return kBatchFileErrorStatus;
    }
    return 0;
  }
  out << data.str();
  out.flush();
  return out ? 0 : kBatchFileErrorStatus;
}

}  // namespace zentab
