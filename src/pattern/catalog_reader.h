#pragma once

// Reading the catalog file "TEMP.DAT": the lines that name 860 MHz pattern
// files are retained in slots 1 to 100 of the session's catalog list.

#include <filesystem>

#include "pattern/file_line_reader.h"
#include "session/pattern_data.h"

namespace zentab {

inline constexpr const char* kCatalogFileName = "TEMP.DAT";

// A line is retained when its last three characters are these.
inline constexpr const char* kCatalogFrequency = "860";

// Reads every line into the next free slot and keeps it there when it is
// retained. The reading stops once 100 lines are retained, so no slot beyond
// the list is ever needed. Does not touch the list's counter before the
// caller has opened the file.
void read_catalog_lines(LineReader& lines, CatalogList& catalog);

// How a catalog read went, for a note on the screen when the file is not
// what it should be.
struct CatalogRead {
  OpenOutcome open = OpenOutcome::CannotOpen;
  ReadFault fault = ReadFault::None;  // what cut the reading short, if anything
  bool line_feeds_only = false;       // line feeds but no carriage return in what was read
};

// Opens the file and reads it as above. When the file cannot be opened (or
// is not a regular file) the list is left as it was, so an earlier list can
// still be chosen from.
CatalogRead read_catalog_file(const std::filesystem::path& name, CatalogList& catalog);

}  // namespace zentab
