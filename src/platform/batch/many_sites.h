#pragma once

// calc and aim for many sites: a CSV with a header row in, one result row per
// good input row out (CSV or one JSON object a line), in input order. Rows
// are taken one at a time, so memory does not grow with their number; a bad
// row is reported on the error stream as FILE:LINE: reason and skipped.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/aim.h"
#include "planning/units.h"
#include "platform/batch/coverage_report.h"
#include "platform/batch/csv_lines.h"
#include "platform/batch/pattern_source.h"
#include "platform/batch/csv_row_formatter.h"

namespace zentab {

struct ManySitesOptions {
  bool aim = false;  // aim: a distance column; calc: a tilt column
  AimRay ray = AimRay::Upper;
  Units units = Units::Us;
  std::optional<float> rx_height;  // for rows without one, in the chosen units
  bool jsonl = false;
  std::filesystem::path pattern_folder;  // the folder pattern paths are relative to
  std::string file_label;                // the input's name in messages
};

class ManySites {
 public:
  // `write` takes the output as it grows; `err` the messages.
  ManySites(ManySitesOptions options, std::function<void(std::string_view)> write, std::ostream& err);
  ~ManySites();
  ManySites(const ManySites&) = delete;
  ManySites& operator=(const ManySites&) = delete;

  // The header first, then the rows.
  void take(const CsvLine& line);
  // After the last line: reports a text without a header, hands on the rest.
  void finish();

  // The header could not be used (the rows were then not read).
  bool failed() const { return failed_; }
  std::int64_t rows_done() const { return rows_done_; }
  std::int64_t bad_rows() const { return bad_rows_; }

 private:
  struct Columns;
  struct CachedPattern;
  void take_header(const CsvLine& line);
  void take_row(const CsvLine& line);
  std::optional<std::string> compute_row(long line_number);
  const CachedPattern& pattern_named(const std::string& path);
  void report(long line_number, std::string_view reason);
  void flush_if_full();

  ManySitesOptions options_;
  std::function<void(std::string_view)> write_;
  std::ostream& err_;
  std::unique_ptr<Columns> columns_;
  std::vector<std::string> fields_;
  std::map<std::string, std::unique_ptr<CachedPattern>> patterns_;
  RecordShape shape_;
  std::unique_ptr<CsvRowFormatter> csv_rows_;  // once the header is written
  std::string copied_;
  std::string buffer_;
  bool seen_header_ = false;
  bool failed_ = false;
  std::int64_t rows_done_ = 0;
  std::int64_t bad_rows_ = 0;
};

}  // namespace zentab
