#pragma once

// Reading CSV text from outside as it streams in: bytes cut into lines of
// bounded length, and lines cut into fields. Quoted fields ("a, b" and ""
// for a quote inside one) may not run past the end of their line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

// Lines longer than this (without their line end) are not kept.
inline constexpr std::size_t kLongestCsvLine = 65536;

// One line of the text: its number from 1, its text without the line end
// (LF or CR LF), and whether it was too long to keep (its text then empty).
struct CsvLine {
  long number = 0;
  std::string_view text;
  bool too_long = false;
};

// Cuts the bytes fed to it into lines; each whole line goes to `take` at
// once, and a last line without a line end when the text ends. Memory stays
// within one line's bound however long the text.
class CsvLineSplitter {
 public:
  explicit CsvLineSplitter(std::function<void(const CsvLine&)> take) : take_(std::move(take)) {}
  void feed(std::string_view bytes);
  void finish();

 private:
  void emit(std::string_view text, bool too_long);
  std::function<void(const CsvLine&)> take_;
  std::string pending_;
  bool too_long_ = false;
  long number_ = 0;
};

// The fields of one line into `fields` (reusing its strings); false when a
// quoted field is not closed on the line.
bool split_csv_line(std::string_view line, std::vector<std::string>& fields);

// A field as CSV writes it: quoted when it holds a comma, a quote or a line end.
void append_csv_field(std::string& out, std::string_view field);

}  // namespace zentab
