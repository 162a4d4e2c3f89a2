#pragma once

#include <functional>

#include "screen/backend.h"

namespace zentab {

// Runs the call and gives the exit status of the RunAborted it throws, or -1
// when it returns normally.
inline int aborted_status(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunAborted& aborted) {
    return aborted.exit_status;
  }
  return -1;
}

}  // namespace zentab
