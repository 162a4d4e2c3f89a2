#include "pattern/file_line_reader.h"

#include "pattern/regular_file.h"

#include <exception>
#include <sstream>

namespace zentab {
namespace {

using Traits = std::streambuf::traits_type;

constexpr int kEndOfFile = -1;
constexpr int kNul = 0;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kCtrlZ = 26;

}  // namespace

// A read error ends the file like its end does. The standard library reports
// some errors (reading a folder, for one) by throwing from the stream buffer.
template <typename Read>
int LineReader::guarded(Read read) {
  try {
    return read();
  } catch (const std::exception&) {
    ended_ = true;
    return kEndOfFile;
  }
}

void LineReader::stop(ReadFault fault) {
  ended_ = true;
  fault_ = fault;
}

// NULs count too: a source of nothing but NULs must end as well.
bool LineReader::take_budget() {
  if (bytes_read_ == kLargestTextFile) {
    stop(ReadFault::TooLarge);
    return false;
  }
  ++bytes_read_;
  return true;
}

int LineReader::next_byte() {
  while (!ended_) {
    const Traits::int_type c = guarded([this] { return source_->sgetc(); });
    if (ended_ || Traits::eq_int_type(c, Traits::eof()) || c == kCtrlZ) {
      ended_ = true;
    } else if (take_budget()) {
      source_->sbumpc();
      if (c == kLineFeed) seen_line_feed_ = true;
      if (c == kCarriageReturn) seen_carriage_return_ = true;
      if (c != kNul) return c;
    }
  }
  return kEndOfFile;
}

int LineReader::peek_byte() {
  while (!ended_) {
    const Traits::int_type c = guarded([this] { return source_->sgetc(); });
    if (ended_ || Traits::eq_int_type(c, Traits::eof()) || c == kCtrlZ) return kEndOfFile;
    if (c != kNul) return c;
    // A NUL is dropped wherever it stands; sgetc has just read it.
    if (take_budget()) source_->sbumpc();
  }
  return kEndOfFile;
}

std::optional<std::string> LineReader::read_file_line() {
  int c = next_byte();
  if (c == kEndOfFile) return std::nullopt;

  std::string line;
  // A carriage return right after a line feed of the line is kept, not a line end.
  bool after_line_feed = false;
  while (c != kEndOfFile) {
    if (c == kCarriageReturn && !after_line_feed) {
      if (peek_byte() == kLineFeed) next_byte();
      return line;
    }
    if (line.size() == kLongestLine) {
      stop(ReadFault::LineTooLong);
      return std::nullopt;
    }
    line.push_back(static_cast<char>(c));
    after_line_feed = (c == kLineFeed);
    c = next_byte();
  }
  // A line cut off by a fault is not delivered as if the file ended there.
  if (fault_ != ReadFault::None) return std::nullopt;
  return line;
}

TextFileReader::TextFileReader(const std::filesystem::path& name) : lines_(file_) {
  // One byte past the bound, so that the line reader sees the file is too large.
  FileBytes file = read_regular_file(name, kLargestTextFile + 1);
  if (file.fault == FileFault::CannotOpen) {
    open_error_ = file.error_number;
    return;
  }
  if (file.fault == FileFault::NotRegularFile) {
    open_outcome_ = OpenOutcome::NotRegularFile;
    return;
  }
  // A read error ends the reading with what was read, as the end of the file does.
  file_.str(std::move(file.bytes));
  open_outcome_ = OpenOutcome::Opened;
}

std::optional<std::string> TextFileReader::read_file_line() {
  if (!is_open()) return std::nullopt;
  return lines_.read_file_line();
}

std::vector<std::string> split_file_lines(std::string_view bytes) {
  std::stringbuf buffer{std::string(bytes), std::ios::in};
  LineReader reader(buffer);
  std::vector<std::string> lines;
  while (auto line = reader.read_file_line()) lines.push_back(std::move(*line));
  return lines;
}

}  // namespace zentab
