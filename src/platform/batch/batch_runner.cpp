#include "platform/batch/batch_runner.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <algorithm>
#include <cctype>

#include "coverage/site_entry.h"
#include "pattern/data_files.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/own_format_writer.h"
#include "platform/batch/pattern_report.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/people_number.h"
#include "platform/batch/plot_picture.h"
#include "platform/batch/site_values.h"
#include "platform/shared/message_text.h"
#include "platform/shared/output_file.h"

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

class Command {
 public:
  Command(const BatchRequest& request, const std::filesystem::path& installed_data_dir)
      : request_(request), installed_data_dir_(installed_data_dir) {}

  // Reads the site values the command takes into `site`; a value not given
  // comes from the pattern file when there is one.
  std::optional<Failure> read_site(SiteInputs& site) const {
    std::optional<PatternSource> pattern;
    if (!request_.pattern.empty()) {
      PatternSourceRead read = read_pattern(PatternPlane::Vertical);
      if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
      warning_ = read.source->warning;
      pattern = std::move(read.source);
    }
    const bool table_of_heights = request_.command == BatchCommand::Heights;
    const bool table_of_tilts = request_.command == BatchCommand::Tilts;
    const struct {
      SiteValue which;
      const std::optional<std::string>& text;
      float& target;
      bool taken;  // the command uses this value
      std::optional<float> from_pattern;
    } values[] = {
        {SiteValue::Haat, request_.haat, site.haat_ft, !table_of_heights, std::nullopt},
        {SiteValue::Beamwidth, request_.beamwidth, site.beamwidth_deg, true,
         pattern ? pattern->beamwidth_deg : std::nullopt},
        {SiteValue::Tilt, request_.tilt, site.beamtilt_deg, !table_of_tilts,
         pattern ? std::optional<float>(pattern->tilt_deg) : std::nullopt},
    };
    for (const auto& value : values) {
      if (!value.taken) continue;
      const char* name = site_option_name(value.which);
      SiteValueRead read;
      if (value.text) {
        read = read_site_value(value.which, *value.text);
      } else if (value.from_pattern) {
        read = check_site_value(value.which, *value.from_pattern);
        // The value is the file's, so the message names the file, not an option.
        if (!read.value) return pattern_value_refused(value.which, *value.from_pattern);
      } else if (pattern) {
        return Failure{std::string(name) + ": " + request_.pattern + " does not give one; give " + name};
      } else {
        return Failure{std::string(name) + " is required"};
      }
      if (!read.value) return Failure{read.error};
      value.target = *read.value;
    }
    return std::nullopt;
  }

  std::optional<Failure> coverage(std::ostream& out) const {
    SiteInputs site;
    if (std::optional<Failure> failure = read_site(site)) return failure;
    const CoverageTable table = request_.command == BatchCommand::Calc      ? CoverageTable::Single
                                : request_.command == BatchCommand::Heights ? CoverageTable::Heights
                                                                            : CoverageTable::Tilts;
    if (request_.format == "text") {
      for (const std::string& line : coverage_screen_lines(table, site)) out << line << '\n';
    } else if (request_.format == "csv") {
      write_coverage_csv(out, coverage_records(table, site));
    } else {
      write_coverage_json(out, coverage_records(table, site), table == CoverageTable::Single);
    }
    return std::nullopt;
  }

  PatternPlane plane() const { return request_.plane == "H" ? PatternPlane::Horizontal : PatternPlane::Vertical; }

  std::optional<Failure> info(std::ostream& out) const {
    const PatternSourceRead read = read_pattern(plane());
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
    const PatternSourceRead read = read_pattern(plane());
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
    const PatternSourceRead read = read_pattern(plane());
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

  Failure cannot_write(const std::string& reason) const {
    return {quoted_value(request_.output) + " cannot be written (" + reason + ").", kBatchFileErrorStatus};
  }

  // The pattern file, looked for as the window looks for its files: in the
  // current folder, then in an installed program's data folder.
  PatternSourceRead read_pattern(PatternPlane plane) const {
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
    switch (request_.command) {
      case BatchCommand::Calc:
      case BatchCommand::Heights:
      case BatchCommand::Tilts:
        return coverage(out);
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
  mutable std::string warning_;
};

}  // namespace

int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err,
              const std::filesystem::path& installed_data_dir) {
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
