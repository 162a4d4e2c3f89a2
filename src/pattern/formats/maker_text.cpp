#include "pattern/formats/maker_text.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

#include "pattern/maker_pattern.h"
#include "pattern/regular_file.h"
#include "screen/decimal_prefix.h"

namespace zentab {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Tabs, line ends, form feeds and the Ctrl-Z of old editors are text too.
bool is_text_byte(unsigned char c) { return c >= 32 || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 26; }

// Whether the text right after a number shows that the number goes on in a
// way this reader does not take: "0x10" (hexadecimal), "10,5" (a decimal
// comma), "1.2.3". Its leading digits alone would be another value.
bool runs_on(std::string_view after) {
  if (after.empty()) return false;
  const char c = after.front();
  if (c == '.' || c == 'x' || c == 'X') return true;
  return c == ',' && after.size() > 1 && std::isdigit(static_cast<unsigned char>(after[1]));
}

}  // namespace

MakerFileText read_maker_file_text(const std::filesystem::path& path) {
  FileBytes file = read_regular_file(path, kLargestMakerFile);
  if (file.fault != FileFault::None) return {std::nullopt, file_fault_reason(file, "1 MiB"), file.fault};
  const auto binary = std::find_if(file.bytes.begin(), file.bytes.end(),
                                   [](char c) { return !is_text_byte(static_cast<unsigned char>(c)); });
  if (binary != file.bytes.end()) {
    const std::vector<TextLine> before = split_text_lines(std::string_view(file.bytes.data(), static_cast<std::size_t>(binary - file.bytes.begin()) + 1));
    return {std::nullopt, "is not a text file (a control byte on line " + std::to_string(before.empty() ? 1 : before.back().number) + ")"};
  }
  return {std::move(file.bytes), {}};
}

std::vector<TextLine> split_text_lines(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<TextLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({number, text.substr(start)});
      break;
    }
    lines.push_back({number++, text.substr(start, end - start)});
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string upper_case_text(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (is_blank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> blank_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && is_blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::optional<double> leading_decimal(std::string_view text, std::string_view* rest) {
  text = trim_blanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::optional<DecimalPrefix> read = read_decimal_prefix(text);
  if (!read || !std::isfinite(read->value) || std::fabs(read->value) > FLT_MAX) return std::nullopt;
  if (runs_on(text.substr(read->length))) return std::nullopt;
  if (rest != nullptr) *rest = trim_blanks(text.substr(read->length));
  return read->value;
}

std::optional<float> leading_number(std::string_view text, std::string_view* rest) {
  const std::optional<double> value = leading_decimal(text, rest);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<float> whole_number(std::string_view field) {
  std::string_view rest;
  const std::optional<float> value = leading_number(field, &rest);
  if (!value || !rest.empty()) return std::nullopt;
  return value;
}

}  // namespace zentab
