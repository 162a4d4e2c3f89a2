#include "platform/batch/batch_runner.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/batch/coverage_report.h"
#include "platform/batch/site_values.h"

namespace zentab {
namespace {

constexpr int kBadValueStatus = 2;

const char* command_name(BatchCommand command) {
  switch (command) {
    case BatchCommand::Calc: return "calc";
    case BatchCommand::Heights: return "heights";
    case BatchCommand::Tilts: return "tilts";
  }
  return "";
}

// A failed command: its one line of message and its exit status.
struct Failure {
  std::string message;
  int status = kBadValueStatus;
};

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

  std::optional<Failure> run(std::ostream& out) const {
    switch (request_.command) {
      case BatchCommand::Calc:
      case BatchCommand::Heights:
      case BatchCommand::Tilts:
        return coverage(out);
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
