#pragma once

#include <iosfwd>

#include "platform/batch/batch_request.h"

namespace zentab {

// Carries out a batch command: data on `out`, messages on `err`, and the exit
// status as the result (0; 1 for a file that cannot be read or written; 2 for
// a bad option value). Nothing reaches `out` unless the command succeeds.
int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace zentab
