#include "platform/batch/csv_lines.h"

namespace zentab {

void CsvLineSplitter::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (end != std::string_view::npos && pending_.empty() && !too_long_) {
      // A whole line within the bytes is handed on where it lies.
      emit(piece, false);
    } else {
      // A line beyond the bound is only counted from then on, never kept.
      if (!too_long_) {
        if (pending_.size() + piece.size() > kLongestCsvLine + 1) {
          too_long_ = true;
          pending_.clear();
        } else {
          pending_.append(piece);
        }
      }
      if (end == std::string_view::npos) return;
      emit(pending_, too_long_);
      pending_.clear();
      too_long_ = false;
    }
    bytes.remove_prefix(end + 1);
  }
}

void CsvLineSplitter::finish() {
  if (!pending_.empty() || too_long_) emit(pending_, too_long_);
  pending_.clear();
  too_long_ = false;
}

void CsvLineSplitter::emit(std::string_view text, bool too_long) {
  ++number_;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // The one byte of slack in the bound lets a CR end a line of the longest length.
  too_long = too_long || text.size() > kLongestCsvLine;
  take_(CsvLine{number_, too_long ? std::string_view() : text, too_long});
}

bool split_csv_line(std::string_view line, std::vector<std::string>& fields) {
  std::size_t count = 0;
  auto next_field = [&]() -> std::string& {
    if (fields.size() <= count) fields.emplace_back();
    std::string& field = fields[count++];
    field.clear();
    return field;
  };
  std::size_t at = 0;
  while (true) {
    std::string& field = next_field();
    if (at < line.size() && line[at] == '"') {
      ++at;
      while (true) {
        const std::size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) {
          fields.resize(count);
          return false;
        }
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
          continue;
        }
        break;
      }
      // Anything between the closing quote and the comma belongs to the field.
      const std::size_t comma = line.find(',', at);
      field.append(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma;
    } else {
      const std::size_t comma = line.find(',', at);
      field.append(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma;
    }
    if (at == std::string_view::npos) break;
    ++at;
  }
  fields.resize(count);
  return true;
}

void append_csv_field(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace zentab
