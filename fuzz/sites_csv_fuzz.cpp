// Feeds arbitrary bytes to the many-site reader as a streamed CSV: cut into
// lines in chunks of a size the first byte chooses, then read as a header
// and rows for calc or aim, in either unit, as CSV or JSON lines. Whatever
// the input, every row is either written or reported, each JSON line parses,
// and a CSV output has one line per written row after its header.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/batch/csv_lines.h"
#include "platform/batch/many_sites.h"

namespace {

using namespace zentab;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  ManySitesOptions options;
  options.aim = (choice & 1) != 0;
  options.jsonl = (choice & 2) != 0;
  options.units = (choice & 4) != 0 ? Units::Metric : Units::Us;
  options.ray = static_cast<AimRay>((choice >> 3) % 3);
  if ((choice & 0x20) != 0) options.rx_height = 2;
  // Pattern names lead nowhere: the pattern readers have fuzzers of their own.
  options.pattern_folder = "/nonexistent/zentab-fuzz";
  options.file_label = "fuzz.csv";

  std::string out;
  std::ostringstream err;
  long lines = 0;
  {
    ManySites sites(options, [&](std::string_view piece) { out.append(piece); }, err);
    CsvLineSplitter splitter([&](const CsvLine& line) {
      ++lines;
      check(line.text.size() <= kLongestCsvLine);
      sites.take(line);
    });
    const std::size_t chunk = 1 + (choice >> 6) * 7;
    while (!bytes.empty()) {
      const std::size_t take = std::min(chunk, bytes.size());
      splitter.feed(bytes.substr(0, take));
      bytes.remove_prefix(take);
    }
    splitter.finish();
    sites.finish();

    check(sites.rows_done() + sites.bad_rows() <= lines);
    const long written = static_cast<long>(std::count(out.begin(), out.end(), '\n'));
    if (options.jsonl) {
      check(written == sites.rows_done());
      std::istringstream rows(out);
      for (std::string row; std::getline(rows, row);) {
        check(nlohmann::json::accept(row));
      }
    } else if (!sites.failed()) {
      // A copied field may hold a CR but never a line feed.
      check(written == sites.rows_done() + 1);
    }
    if (sites.failed()) check(sites.rows_done() == 0 && !err.str().empty());
  }
  return 0;
}
