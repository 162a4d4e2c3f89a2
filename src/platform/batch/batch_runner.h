#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/batch/batch_request.h"

namespace zentab {

// Carries out a batch command: data on `out`, messages on `err`, and the exit
// status as the result (0; 1 for a file that cannot be read or written; 2 for
// a bad option value). Nothing reaches `out` unless the command succeeds.
// Pattern files not in the current folder are looked for in
// `installed_data_dir` when it is given.
int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err,
              const std::filesystem::path& installed_data_dir = {});

// The same with the data written to standard output; a failure to write
// them is reported with its reason and exits with 1.
int run_batch_to_stdout(const BatchRequest& request, std::ostream& err,
                        const std::filesystem::path& installed_data_dir);

}  // namespace zentab
