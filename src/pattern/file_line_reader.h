#pragma once

// Reading the system's plain-text files one line at a time.
//
// A carriage return ends a line and takes a line feed right after it along.
// A line feed anywhere else belongs to the line, and so does a carriage
// return right after such a line feed: files with line feeds alone therefore
// read as one long line. NUL bytes are dropped as if they were not there,
// Ctrl-Z ends the file, and a last line without a carriage return is
// delivered like any other.

#include <filesystem>
#include <fstream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

// Lines are kept up to the longest text the system handles; further
// characters of an overlong line are read and dropped.
inline constexpr std::size_t kLongestLine = 32767;

// Splits lines off any byte stream. Does not own the stream.
class LineReader {
 public:
  explicit LineReader(std::streambuf& source) : source_(&source) {}

  // The next line, or nothing at the end of the file (or on a read error,
  // which the stream reports as its end).
  std::optional<std::string> read_file_line();

 private:
  int next_byte();  // next byte with NULs dropped and Ctrl-Z as the end
  int peek_byte();  // the same without taking it
  template <typename Read>
  int guarded(Read read);

  std::streambuf* source_;
  bool ended_ = false;
};

// An open text file, closed when the reader goes out of scope, so no failure
// path can leave it open.
class TextFileReader {
 public:
  // Opens the file by name, relative to the current directory. Check
  // is_open(): a file that cannot be opened reads as having no lines.
  explicit TextFileReader(const std::filesystem::path& name);

  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool is_open() const { return file_.is_open(); }
  std::optional<std::string> read_file_line();
  LineReader& lines() { return lines_; }

 private:
  std::filebuf file_;
  LineReader lines_;
};

// Every line of a byte buffer, as a file holding those bytes would read.
std::vector<std::string> split_file_lines(std::string_view bytes);

}  // namespace zentab
