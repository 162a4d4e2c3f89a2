#pragma once

// What the makers' formats share below their own grammar: the one way their
// files are opened and read, the split into numbered lines whatever the line
// ends, and the small pieces of text every reader takes apart.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/regular_file.h"

namespace zentab {

struct MakerFileText {
  std::optional<std::string> text;  // the whole file, when it can be read
  std::string error;                // "is larger than 1 MiB", "cannot be opened (...)"
  FileFault fault = FileFault::None;  // what kept the file from being read, if it was the opening
};

// Reads the file once through read_regular_file: special files, files over
// kLargestMakerFile and files holding control bytes are refused.
MakerFileText read_maker_file_text(const std::filesystem::path& path);

struct TextLine {
  int number = 0;  // from 1
  std::string_view text;
};

// Lines ended by CR LF, LF or CR alone; a UTF-8 byte-order mark before the
// first line is dropped.
std::vector<TextLine> split_text_lines(std::string_view text);

std::string upper_case_text(std::string_view text);

// Without blanks, tabs and carriage returns at either end.
std::string_view trim_blanks(std::string_view text);

// The fields between blanks or tabs.
std::vector<std::string_view> blank_fields(std::string_view line);

// A number at the start of the text (after blanks, an optional plus) as a
// single; `rest` gets what follows it, trimmed. Nothing when no number
// starts there, it lies beyond the single-precision range, or it runs on
// into what a plain decimal cannot hold ("0x10", "10,5", "1.2.3").
std::optional<float> leading_number(std::string_view text, std::string_view* rest = nullptr);

// The same in double precision, for a value that arithmetic turns into
// another (a dBi gain into dBd, GHz into MHz) before it is stored once.
std::optional<double> leading_decimal(std::string_view text, std::string_view* rest = nullptr);

// A field that is a number and nothing else.
std::optional<float> whole_number(std::string_view field);

}  // namespace zentab
