#include "platform/batch/batch_runner.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <algorithm>
#include <cctype>

#include <fstream>

#include "coverage/site_entry.h"
#include "platform/batch/coverage_report.h"
#include "platform/shared/output_file.h"
#include "platform/batch/own_format_writer.h"
#include "platform/batch/pattern_report.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/people_number.h"
#include "platform/batch/plot_picture.h"
#include "platform/batch/site_values.h"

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
  explicit Command(const BatchRequest& request) : request_(request) {}

  // Reads the site values the command takes into `site`; a value not given
  // comes from the pattern file when there is one.
  std::optional<Failure> read_site(SiteInputs& site) const {
    std::optional<PatternSource> pattern;
    if (!request_.pattern.empty()) {
      PatternSourceRead read = read_pattern_source(request_.pattern, PatternPlane::Vertical);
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
    const PatternSourceRead read = read_pattern_source(request_.pattern, plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    warning_ = read.source->warning;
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
    if (!is_maker_pattern_file_name(request_.pattern)) {
      return Failure{"PATTERN: '" + request_.pattern + "' is not a .msi, .pln, .adf or .nsm file"};
    }
    const PatternSourceRead read = read_pattern_source(request_.pattern, plane());
    if (!read.source) return Failure{read.error, kBatchFileErrorStatus};
    const OwnFormatText text = own_format_text(*read.source->data, "Converted from " + read.source->file_name);
    if (!text.text) {
      return Failure{request_.pattern + " cannot be written in the program's own format: " + text.error,
                     kBatchFileErrorStatus};
    }
    const bool written = write_whole_file(request_.output, [&](const std::filesystem::path& temporary) {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file << *text.text;
      file.close();
      return static_cast<bool>(file);
    });
    if (!written) return cannot_write();
    return std::nullopt;
  }

  Failure cannot_write() const { return {request_.output + " cannot be written.", kBatchFileErrorStatus}; }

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
        return plot();
      case BatchCommand::Convert:
        return convert();
    }
    return std::nullopt;
  }

 private:
  const BatchRequest& request_;
  mutable std::string warning_;
};

}  // namespace

int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  // Data are kept back until the command has succeeded.
  std::ostringstream data;
  const Command command(request);
  const std::optional<Failure> failure = command.run(data);
  if (!command.warning().empty()) err << "zentab " << command_name(request.command) << ": warning: " << command.warning() << '\n';
  if (failure) {
    err << "zentab " << command_name(request.command) << ": " << failure->message << '\n';
    return failure->status;
  }
  out << data.str();
  out.flush();
  return out ? 0 : kBatchFileErrorStatus;
}

}  // namespace zentab
