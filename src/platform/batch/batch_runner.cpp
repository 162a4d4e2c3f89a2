#include "platform/batch/batch_runner.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <algorithm>
#include <cctype>

#include "pattern/pattern_loader.h"
#include "pattern/unusable_pattern_screen.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/pattern_report.h"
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
  }
  return "";
}

// A failed command: its one line of message and its exit status.
struct Failure {
  std::string message;
  int status = kBadValueStatus;
};

// The line for a pattern file the loader refused, with the reason the
// Display path shows.
Failure unusable_file(const std::string& file, LoadOutcome outcome) {
  return {file + std::string(unusable_pattern_reason(outcome)), kBatchFileErrorStatus};
}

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

  // Reads the site values the command takes into `site`.
  std::optional<Failure> read_site(SiteInputs& site) const {
    const struct {
      SiteValue which;
      const std::optional<std::string>& text;
      float& target;
    } values[] = {{SiteValue::Haat, request_.haat, site.haat_ft},
                  {SiteValue::Beamwidth, request_.beamwidth, site.beamwidth_deg},
                  {SiteValue::Tilt, request_.tilt, site.beamtilt_deg}};
    for (const auto& value : values) {
      if (!value.text) continue;
      const SiteValueRead read = read_site_value(value.which, *value.text);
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

  std::optional<Failure> info(std::ostream& out) const {
    const auto pattern = std::make_unique<PatternData>();
    const LoadOutcome outcome = load_pattern_file(request_.pattern, *pattern);
    if (outcome != LoadOutcome::Usable) return unusable_file(request_.pattern, outcome);
    const PatternFacts facts =
        measure_pattern(std::filesystem::path(request_.pattern).filename().string(), *pattern);
    if (request_.format == "json") {
      write_facts_json(out, facts);
    } else {
      write_facts_text(out, facts);
    }
    return std::nullopt;
  }

  std::optional<Failure> plot() const {
    PlotRequest plot;
    plot.pattern_file = request_.pattern;
    plot.mode = mode_named(request_.mode);
    plot.calculate = request_.calculate;
    plot.output = request_.output;
    const std::string extension = lower_case(plot.output.extension().string());
    if (extension == ".svg") {
      plot.format = PictureFormat::Svg;
    } else if (extension != ".png") {
      return Failure{"--output: '" + request_.output + "' must end in .png or .svg"};
    }
    const PlotOutcome outcome = write_plot_picture(plot);
    if (outcome.load != LoadOutcome::Usable) return unusable_file(request_.pattern, outcome.load);
    if (!outcome.written) return Failure{request_.output + " cannot be written.", kBatchFileErrorStatus};
    return std::nullopt;
  }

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
    }
    return std::nullopt;
  }

 private:
  const BatchRequest& request_;
};

}  // namespace

int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  // Data are kept back until the command has succeeded.
  std::ostringstream data;
  if (const std::optional<Failure> failure = Command(request).run(data)) {
    err << "zentab " << command_name(request.command) << ": " << failure->message << '\n';
    return failure->status;
  }
  out << data.str();
  out.flush();
  return out ? 0 : kBatchFileErrorStatus;
}

}  // namespace zentab
