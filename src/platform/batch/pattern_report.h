#pragma once

// The info command: what a pattern file holds and what it measures.

#include <iosfwd>

#include "platform/batch/pattern_source.h"

namespace zentab {

void write_facts_text(std::ostream& out, const PatternSource& source);
void write_facts_json(std::ostream& out, const PatternSource& source);

}  // namespace zentab
