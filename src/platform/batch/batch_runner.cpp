#include "platform/batch/batch_runner.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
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
#include "coverage/site_entry.h"
#include "pattern/data_files.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/many_sites.h"
#include "platform/batch/own_format_writer.h"
#include "platform/batch/pattern_report.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/planning_messages.h"
#include "platform/batch/people_number.h"
#include "platform/batch/plot_picture.h"
#include "platform/batch/profile_report.h"
#include "platform/batch/shortest_number.h"
#include "platform/batch/site_values.h"
#include "platform/batch/streamed_input.h"
#include "platform/shared/message_text.h"
#include "platform/shared/output_file.h"
#include "session/session_state.h"

namespace zentab {
namespace {

constexpr int kBadValueStatus = 2;
// Messages quote their values cut short already; this only stops a value
// that reached a message unquoted from flooding the terminal.
constexpr std::size_t kLongestMessage = 400;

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
  Command(const BatchRequest& request, const std::filesystem::path& installed_data_dir)
      : request_(request),
        installed_data_dir_(installed_data_dir),
        units_(units_named(request.units).value_or(Units::Us)) {}

  std::optional<Failure> read_pattern(SiteRead& read, bool required) const {
    if (request_.pattern.empty()) {
      if (required) return Failure{"--pattern is required"};
      return std::nullopt;
    }
    PatternSourceRead source = read_pattern_file(PatternPlane::Vertical);
    if (!source.source) return Failure{source.error, kBatchFileErrorStatus};
    warning_ = source.source->warning;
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
        // The value is the file's, so the message names the file, not an option.
        if (!site_value.value) return pattern_value_refused(value.which, *value.from_pattern);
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
        return Failure{"--rx-height: " + receiver_not_below(read.rx_height, lowest, units_)};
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
    ProfileSite site;
    site.units = units_;
    site.haat = read.given.haat_ft;
    site.rx_height = read.rx_height;
    site.mechanical_tilt_deg = read.given.beamtilt_deg;
    site.loss = lower_case(request_.loss) == "plane" ? PathLoss::PlaneEarth : PathLoss::FreeSpace;
    if (std::optional<Failure> failure = read_distance(request_.to, "--to", site.to)) return failure;
    if (std::optional<Failure> failure = read_distance(request_.step, "--step", site.step)) return failure;
    ProfileReportMade made = make_profile_report(*read.pattern, site);
    if (!made.report) return Failure{"--step: " + made.error};
    const ProfileReport& report = *made.report;

    const std::string format = lower_case(request_.format);
    if (format == "png" || format == "svg") {
      if (request_.output.empty()) return Failure{"--output is required for a " + format + " chart"};
      const std::optional<std::string> picture =
          profile_picture(report, format == "svg" ? PictureFormat::Svg : PictureFormat::Png);
      if (!picture) return cannot_write("the chart could not be drawn");
      return deliver(*picture, out);
    }
    return to_output(out, [&](std::ostream& text) {
      if (format == "csv") {
        write_profile_csv(text, report);
      } else if (format == "json") {
        write_profile_json(text, report);
      } else {
        write_profile_text(text, report);
      }
      return std::optional<Failure>();
    });
  }

  PatternPlane plane() const { return request_.plane == "H" ? PatternPlane::Horizontal : PatternPlane::Vertical; }

  std::optional<Failure> info(std::ostream& out) const {
    const PatternSourceRead read = read_pattern_file(plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    warning_ = read.source->warning;
    if (request_.format == "json") {
      write_facts_json(out, *read.source);
    } else {
      write_facts_text(out, *read.source);
    }
    return std::nullopt;
  }

  std::optional<Failure> plot(std::ostream& out) const {
    PlotRequest plot;
    plot.mode = mode_named(request_.mode);
    plot.calculate = request_.calculate;
    if (std::optional<Failure> failure = check_output()) return failure;
    // --format decides; else the name's ending, which a device, a FIFO or
    // standard output need not have.
    const std::string extension = lower_case(std::filesystem::path(request_.output).extension().string());
    if (request_.format == "svg" || (request_.format != "png" && extension == ".svg")) {
      plot.format = PictureFormat::Svg;
    } else if (request_.format != "png" && extension != ".png") {
      return Failure{"--output: " + quoted_value(request_.output) + " must end in .png or .svg, or give --format"};
    }
    const PatternSourceRead read = read_pattern_file(plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    const std::optional<std::string> picture = plot_picture(*read.source, plot);
    if (!picture) return cannot_write("the plot scrolled the screen, which an SVG picture cannot show");
    return deliver(*picture, out);
  }

  std::optional<Failure> convert(std::ostream& out) const {
    if (!is_maker_pattern_file_name(request_.pattern)) {
      return Failure{"PATTERN: " + quoted_value(request_.pattern) + " is not a .msi, .pln, .adf or .nsm file"};
    }
    if (std::optional<Failure> failure = check_output()) return failure;
    const PatternSourceRead read = read_pattern_file(plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    const OwnFormatText text = own_format_text(*read.source->data, "Converted from " + read.source->file_name);
    if (!text.text) {
      return Failure{request_.pattern + " cannot be written in the program's own format: " + text.error,
                     kBatchFileErrorStatus};
    }
    return deliver(*text.text, out);
  }

  bool writes_to_stdout() const { return request_.output == "-"; }

  std::optional<Failure> check_output() const {
    if (request_.output.empty()) return Failure{"--output: the file name is empty (- writes to standard output)"};
    return std::nullopt;
  }

  // The output's bytes to where --output says: a file, or with "-" standard output.
  std::optional<Failure> deliver(const std::string& bytes, std::ostream& out) const {
    if (writes_to_stdout()) {
      out << bytes;
      return std::nullopt;
    }
    if (std::optional<std::string> reason = write_output_file(request_.output, bytes)) return cannot_write(*reason);
    return std::nullopt;
  }

  // Text data to --output when it names a file, else to `out`.
  std::optional<Failure> to_output(std::ostream& out,
                                   const std::function<std::optional<Failure>(std::ostream&)>& write) const {
    if (request_.output.empty() || writes_to_stdout()) return write(out);
    std::ostringstream data;
    if (std::optional<Failure> failure = write(data)) return failure;
    return deliver(data.str(), out);
  }

  Failure cannot_write(const std::string& reason) const {
    return {quoted_value(request_.output) + " cannot be written (" + reason + ").", kBatchFileErrorStatus};
  }

  // The pattern file, looked for as the window looks for its files: in the
  // current folder, then in an installed program's data folder.
  PatternSourceRead read_pattern_file(PatternPlane plane) const {
    return read_pattern_source(find_data_file(request_.pattern, installed_data_dir_).string(), plane);
  }

  // A value the pattern gives that the site entry panel would not take.
  Failure pattern_value_refused(SiteValue which, float value) const {
    const bool tilt = which == SiteValue::Tilt;
    return {request_.pattern + ": its " + (tilt ? "tilt of " : "beamwidth of ") + people_degrees(value) +
                " degrees lies outside what calc takes (" +
                (tilt ? people_degrees(kLowestBeamtiltDeg) + " to " + people_degrees(kHighestBeamtiltDeg) + " degrees"
                      : std::string("any width but 0")) + ")",
            kBatchFileErrorStatus};
  }

  // A line for stderr about the pattern file, or empty.
  const std::string& warning() const { return warning_; }

  std::optional<Failure> run(std::ostream& out) const {
    if (lower_case(request_.format) == "jsonl") return Failure{"--format: jsonl goes with --sites"};
    const auto text = [&](std::optional<Failure> (Command::*write)(std::ostream&) const) {
      return to_output(out, [&](std::ostream& data) { return (this->*write)(data); });
    };
    switch (request_.command) {
      case BatchCommand::Calc:
      case BatchCommand::Heights:
      case BatchCommand::Tilts:
        return text(&Command::coverage);
      case BatchCommand::Aim:
        return text(&Command::aim);
      case BatchCommand::Profile:
        return profile(out);
      case BatchCommand::Info:
        return info(out);
      case BatchCommand::Plot:
        return plot(out);
      case BatchCommand::Convert:
        return convert(out);
    }
    return std::nullopt;
  }

 private:
  const BatchRequest& request_;
  const std::filesystem::path& installed_data_dir_;
  Units units_;
  mutable std::string warning_;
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

// Rows written to an open descriptor in large pieces; the first failure is kept.
class DescriptorSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view piece) {
    if (failure_) return;
    buffer_.append(piece);
    if (buffer_.size() >= kFlushAt) flush();
  }
  std::optional<std::string> finish() {
    flush();
    return failure_;
  }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 16;
  void flush() {
    if (!failure_ && !buffer_.empty()) failure_ = write_to_descriptor(fd_, buffer_);
    buffer_.clear();
  }
  int fd_;
  std::string buffer_;
  std::optional<std::string> failure_;
};

// calc or aim over the rows of --sites, streamed from the input to --output,
// to `out` when given, else to standard output.
int run_many_sites(const BatchRequest& request, std::ostream* out, std::ostream& err) {
  const std::string name = command_name(request.command);
  const auto say = [&](const std::string& message) {
    err << "zentab " << name << ": " << printable_message(message, kLongestMessage) << '\n';
  };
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
      say("--rx-height: " + read.error);
      return kBadValueStatus;
    }
    options.rx_height = read.value;
  }
  // CSV unless jsonl is asked for: text is only the default's name here.
  const std::string format = lower_case(request.format);
  if (format != "text" && format != "csv" && format != "jsonl") {
    say("--format: --sites writes csv or jsonl");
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
    say(options.file_label + " " + input.reason());
    return kBatchFileErrorStatus;
  }
  bool read_failed = false;
  bool header_failed = false;
  using Sink = std::function<void(std::string_view)>;
  auto stream_into = [&](const Sink& sink) {
    ManySites sites(options, sink, err);
    Progress progress(&err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    CsvLineSplitter lines([&](const CsvLine& line) {
      sites.take(line);
      progress.update(sites.rows_done() + sites.bad_rows());
    });
    std::vector<char> buffer(1 << 16);
    while (!sites.failed()) {
      const long got = input.read(buffer.data(), buffer.size());
      if (got < 0) {
        say(options.file_label + " " + input.reason());
        read_failed = true;
        break;
      }
      if (got == 0) break;
      lines.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (!sites.failed()) lines.finish();
    sites.finish();
    header_failed = sites.failed();
    return !sites.failed() && sites.bad_rows() == 0 && !read_failed;
  };
  const auto stream_to_descriptor = [&](int fd, bool& all_good) {
    DescriptorSink sink(fd);
    all_good = stream_into([&](std::string_view piece) { sink.write(piece); });
    return sink.finish();
  };

  bool all_good = false;
  if (!request.output.empty() && request.output != "-") {
    std::optional<std::string> reason = write_output_file(request.output, [&](int fd) {
      std::optional<std::string> failure = stream_to_descriptor(fd, all_good);
      // An input without a usable header leaves no file.
      if (!failure && header_failed) failure = "";
      return failure;
    });
    if (header_failed) return kBatchFileErrorStatus;
    if (reason) {
      say(quoted_value(request.output) + " cannot be written (" + *reason + ").");
      return kBatchFileErrorStatus;
    }
  } else if (out != nullptr) {
    all_good = stream_into([&](std::string_view piece) { out->write(piece.data(), static_cast<std::streamsize>(piece.size())); });
    out->flush();
    if (!*out) return kBatchFileErrorStatus;
  } else if (std::optional<std::string> reason = stream_to_descriptor(STDOUT_FILENO, all_good)) {
    say("standard output cannot be written (" + *reason + ").");
    return kBatchFileErrorStatus;
  }
  return all_good ? 0 : kBatchFileErrorStatus;
}

}  // namespace

int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err,
              const std::filesystem::path& installed_data_dir) {
  if (!request.sites.empty()) return run_many_sites(request, &out, err);
  // Data are kept back until the command has succeeded.
  std::ostringstream data;
  const Command command(request, installed_data_dir);
  const std::optional<Failure> failure = command.run(data);
  if (!command.warning().empty()) {
    err << "zentab " << command_name(request.command) << ": warning: "
        << printable_message(command.warning(), kLongestMessage) << '\n';
  }
  if (failure) {
    err << "zentab " << command_name(request.command) << ": " << printable_message(failure->message, kLongestMessage)
        << '\n';
    return failure->status;
  }
  out << data.str();
  out.flush();
  return out ? 0 : kBatchFileErrorStatus;
}

int run_batch_to_stdout(const BatchRequest& request, std::ostream& err,
                        const std::filesystem::path& installed_data_dir) {
  // Many sites stream: their rows are never all held.
  if (!request.sites.empty()) return run_many_sites(request, nullptr, err);
  std::ostringstream data;
  const int status = run_batch(request, data, err, installed_data_dir);
  if (status != 0) return status;
  if (const std::optional<std::string> reason = write_standard_output(data.str())) {
    err << "zentab " << command_name(request.command) << ": standard output cannot be written (" << *reason
        << ").\n";
    return kBatchFileErrorStatus;
  }
  return 0;
}

}  // namespace zentab
