#pragma once

// Runs a batch command in the test's own process, output captured.

#include <sstream>
#include <string>

#include "platform/batch/batch_runner.h"

namespace zentab {

struct BatchOutcome {
  int exit_status = -1;
  std::string out;
  std::string err;
};

inline BatchOutcome run_batch_command(const BatchRequest& request) {
  std::ostringstream out;
  std::ostringstream err;
  BatchOutcome outcome;
  outcome.exit_status = run_batch(request, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

inline BatchRequest coverage_request(BatchCommand command, const char* haat, const char* beamwidth, const char* tilt,
                                     const char* format) {
  BatchRequest request;
  request.command = command;
  if (haat != nullptr) request.haat.emplace(haat);
  if (beamwidth != nullptr) request.beamwidth.emplace(beamwidth);
  if (tilt != nullptr) request.tilt.emplace(tilt);
  request.format = format;
  return request;
}

}  // namespace zentab
