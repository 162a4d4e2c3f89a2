#include "platform/shared/message_text.h"

#include <cstdint>

namespace zentab {
namespace {

// The length of the well-formed UTF-8 character at the start of `text`
// that is not a C1 control, or 0.
std::size_t printable_utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls: some terminals obey them
  return length;
}

std::string escaped(std::string_view text, std::size_t longest, char quote) {
  const bool cut = text.size() > longest;
  if (cut) text = text.substr(0, longest);
  std::string shown;
  shown.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const auto u = static_cast<std::uint8_t>(c);
    if (quote != 0 && (c == '\\' || c == quote)) {
      shown += '\\';
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\x1b') {
      shown += "\\e";
    } else if (u >= 0x20 && u < 0x7F) {
      shown += c;
    } else if (const std::size_t length = u >= 0x80 ? printable_utf8_length(text.substr(i)) : 0; length > 0) {
      shown.append(text.substr(i, length));
      i += length;
      continue;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 0xFu];
    }
    ++i;
  }
  if (cut) shown += "...";
  return shown;
}

}  // namespace

std::string printable_message(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return escaped(text, longest, 0);
  const std::size_t tail = longest / 3;
  return escaped(text.substr(0, longest - tail), longest, 0) + "..." + escaped(text.substr(text.size() - tail), tail, 0);
}

std::string quoted_value(std::string_view value) { return "'" + escaped(value, kLongestShownValue, '\'') + "'"; }

}  // namespace zentab
