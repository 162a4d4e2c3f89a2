#pragma once

// Reading the system's plain-text files one line at a time.
//
// A carriage return ends a line and takes a line feed right after it along.
// A line feed anywhere else belongs to the line, and so does a carriage
// return right after such a line feed: files with line feeds alone therefore
// read as one long line. NUL bytes are dropped as if they were not there,
// Ctrl-Z ends the file, and a last line without a carriage return is
// delivered like any other.

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace zentab {

// The longest line the system handles; a longer one ends the reading.
inline constexpr std::size_t kLongestLine = 32767;

// No text file of the system comes near this size (a pattern of 3000
// samples is some 60 kB); reading stops here so that an endless source,
// or a huge file picked by mistake, cannot keep the program busy.
inline constexpr std::size_t kLargestTextFile = std::size_t{4} << 20;

// Why the reading ended before the end of the file.
enum class ReadFault {
  None,
  LineTooLong,  // a line ran past kLongestLine characters
  TooLarge,     // the file ran past kLargestTextFile bytes
};

// What the user is told about a file that could not be read whole, after
// its name, and how to mend line ends of the wrong kind.
inline constexpr std::string_view kNotRegularFileReason = " is not a regular file.";
inline constexpr std::string_view kLineTooLongReason = " has a line over 32767 characters.";
inline constexpr std::string_view kTooLargeReason = " is larger than 4 MB.";
inline constexpr std::string_view kLineFeedsOnlyReason = " ends its lines with LF only.";
inline constexpr std::string_view kCrLfHint = "The format needs CR LF line ends (see the README).";

// Splits lines off any byte stream. Does not own the stream.
class LineReader {
 public:
  explicit LineReader(std::streambuf& source) : source_(&source) {}

  // The next line, or nothing at the end of the file, on a read error
  // (which the stream reports as its end), or once a fault has ended the
  // reading.
  std::optional<std::string> read_file_line();

  ReadFault fault() const { return fault_; }

  // Whether the bytes read so far hold line feeds but no carriage return:
  // a file saved with Unix line ends, which this format reads as one line.
  bool line_feeds_only() const { return seen_line_feed_ && !seen_carriage_return_; }

 private:
  int next_byte();  // next byte with NULs dropped and Ctrl-Z as the end
  int peek_byte();  // the same without taking it
  bool take_budget();  // counts one byte read; false once the file is too large
  void stop(ReadFault fault);
  template <typename Read>
  int guarded(Read read);

  std::streambuf* source_;
  bool ended_ = false;
  ReadFault fault_ = ReadFault::None;
  std::size_t bytes_read_ = 0;
  bool seen_line_feed_ = false;
  bool seen_carriage_return_ = false;
};

// How opening a text file went.
enum class OpenOutcome {
  Opened,
  CannotOpen,      // missing, or not readable
  NotRegularFile,  // a folder, device, pipe or socket: never opened, so nothing can block
};

// An open text file, closed when the reader goes out of scope, so no failure
// path can leave it open.
class TextFileReader {
 public:
  // Reads the file by name, relative to the current directory, when it is a
  // regular file. Check is_open(): a file that is not opened reads as having
  // no lines.
  explicit TextFileReader(const std::filesystem::path& name);

  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool is_open() const { return open_outcome_ == OpenOutcome::Opened; }
  OpenOutcome open_outcome() const { return open_outcome_; }
  // The system's errno of an open that failed (CannotOpen), else 0.
  int open_error() const { return open_error_; }
  std::optional<std::string> read_file_line();
  LineReader& lines() { return lines_; }

 private:
  std::stringbuf file_;
  LineReader lines_;
  OpenOutcome open_outcome_ = OpenOutcome::CannotOpen;
  int open_error_ = 0;
};

// Every line of a byte buffer, as a file holding those bytes would read.
std::vector<std::string> split_file_lines(std::string_view bytes);

}  // namespace zentab
