#include "pattern/catalog_reader.h"

#include "screen/text_ops.h"

namespace zentab {

void read_catalog_lines(LineReader& lines, CatalogList& catalog) {
  catalog.next_free_slot = 1;
  while (catalog.next_free_slot <= kCatalogSlots) {
    auto line = lines.read_file_line();
    if (!line) break;
    // A line that is not retained is overwritten by the next one read.
    CatalogEntry& slot = catalog.entries.at(catalog.next_free_slot);
    slot = std::move(*line);
    if (take_right(slot, 3) == kCatalogFrequency) ++catalog.next_free_slot;
  }
}

CatalogRead read_catalog_file(const std::filesystem::path& name, CatalogList& catalog) {
  TextFileReader file(name);
  if (!file.is_open()) return {file.open_outcome()};
  read_catalog_lines(file.lines(), catalog);
  return {OpenOutcome::Opened, file.lines().fault(), file.lines().line_feeds_only()};
}

}  // namespace zentab
