#include "pattern/formats/nsma_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "pattern/formats/block_samples.h"
#include "pattern/formats/keyword_values.h"
#include "pattern/formats/maker_text.h"
#include "pattern/pattern_loader.h"

namespace zentab {
namespace {

constexpr std::size_t kLongestRecordName = 8;

// The unit of the maximum gain or of a cut's values, as GUNITS names them.
enum class GainUnit { Dbd, Dbi, Dbr, Linear };

std::optional<GainUnit> gain_unit_named(std::string_view text) {
  const std::string name = upper_case_text(trim_blanks(text));
  if (name == "DBD") return GainUnit::Dbd;
  if (name == "DBI") return GainUnit::Dbi;
  if (name == "DBR") return GainUnit::Dbr;
  if (name == "LIN") return GainUnit::Linear;
  return std::nullopt;
}

// A record line "NAME:,value,value,": its name in upper case and its fields.
struct Record {
  std::string name;
  std::vector<std::string_view> fields;  // trimmed, without the empty one after a final comma
  std::string_view value;                // the text after the name's colon and comma
};

std::vector<std::string_view> comma_fields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(trim_blanks(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

std::optional<Record> record_of(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon > kLongestRecordName) return std::nullopt;
  const std::string_view name = line.substr(0, colon);
  if (!std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  std::string_view value = trim_blanks(line.substr(colon + 1));
  if (!value.empty() && value.front() == ',') value.remove_prefix(1);
  Record record{upper_case_text(name), comma_fields(value), trim_blanks(value)};
  if (!record.value.empty() && record.value.back() == ',') record.value.remove_suffix(1);
  record.value = trim_blanks(record.value);
  return record;
}

struct CutPoint {
  int line = 0;
  std::string_view angle_text;
  float angle_deg = 0;
  float value = 0;
};

struct Cut {
  int line = 0;  // of its PATCUT record
  std::optional<PatternPlane> plane;
  bool co_polar = true;
  std::string polarization;
  std::optional<int> count;
  int fstlst_line = 0;
  std::optional<std::pair<float, float>> first_last;
  std::vector<CutPoint> points;
};

struct Fault {
  int line = 0;
  std::string error;
};

std::optional<PatternPlane> plane_of_cut(std::string_view designator) {
  const std::vector<std::string_view> words = blank_fields(designator);
  if (words.empty()) return std::nullopt;
  const std::string word = upper_case_text(words.front());
  if (word == "AZ" || word == "H") return PatternPlane::Horizontal;
  if (word == "EL" || word == "V") return PatternPlane::Vertical;
  return std::nullopt;
}

// "V/V" and "H/H" are co-polar, "V/H" and "H/V" cross-polar.
bool is_co_polar(std::string_view polarization) {
  const std::size_t slash = polarization.find('/');
  if (slash == std::string_view::npos) return true;
  return upper_case_text(trim_blanks(polarization.substr(0, slash))) ==
         upper_case_text(trim_blanks(polarization.substr(slash + 1)));
}

class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(split_text_lines(text)) {}

  MakerRead run() {
    int tilt_line = 0;
    int numcut_line = 0;
    std::optional<int> numcut;
    int cuts_read = 0;
    for (const TextLine& text_line : lines_) {
      const std::string_view line = trim_blanks(text_line.text);
      if (line.empty()) continue;
      const std::optional<Record> record = record_of(line);
      if (!record) {
        if (std::optional<Fault> fault = add_point(text_line.number, line)) return fail(*fault);
        continue;
      }
      const std::string_view first = record->fields.empty() ? std::string_view() : record->fields.front();
      const std::string& name = record->name;
      if (name == "PATCUT" || name == "ENDFIL") {
        if (std::optional<Fault> fault = finish_cut(text_line.number)) return fail(*fault);
        if (name == "ENDFIL") break;
        ++cuts_read;
        cut_ = Cut{};
        cut_->line = text_line.number;
        cut_->plane = plane_of_cut(first);
        continue;
      }
      if (cut_ && (name == "POLARI" || name == "NUPOIN" || name == "NUPOINTS" || name == "FSTLST")) {
        if (!cut_->points.empty()) return fail({text_line.number, name + " after the cut's lines"});
        if (std::optional<Fault> fault = cut_record(text_line.number, *record)) return fail(*fault);
        continue;
      }
      if (cut_) return fail({text_line.number, name + " inside the cut of line " + std::to_string(cut_->line)});
      std::string error;
      // Makers leave records they do not fill empty: "HGHFRQ:,".
      const bool empty = first.empty();
      if (name == "ANTMAN") {
        pattern_.make = record->value;
      } else if (name == "MODNUM") {
        pattern_.name = record->value;
      } else if (name == "DESCR1") {
        pattern_.comment = record->value;  // DESCR2 to DESCR5 are kept with the other records
      } else if (empty && name != "GUNITS") {
        pattern_.other_keywords.emplace_back(record->name, record->value);
      } else if (name == "LOWFRQ" || name == "HGHFRQ") {
        const std::optional<float> frequency = leading_number(first);
        if (!frequency || *frequency < 0) error = name + " needs a frequency in MHz, not '" + std::string(first) + "'";
        (name == "LOWFRQ" ? low_mhz_ : high_mhz_) = frequency;
      } else if (name == "GUNITS") {
        error = read_units(*record);
      } else if (name == "MDGAIN") {
        mid_gain_ = leading_decimal(first);
        mid_gain_line_ = text_line.number;
        if (!mid_gain_) error = "MDGAIN needs a number, not '" + std::string(first) + "'";
      } else if (name == "AZWIDT" || name == "ELWIDT") {
        std::optional<float>& width = name == "AZWIDT" ? pattern_.h_width_deg : pattern_.v_width_deg;
        width = leading_number(first);
        if (!width) error = name + " needs a number, not '" + std::string(first) + "'";
      } else if (name == "ELTILT" || name == "ELTLTA") {
        error = keep_stated_tilt(first, name, text_line.number, pattern_.tilt_deg, tilt_line);
      } else if (name == "NUMCUT") {
        const std::optional<float> count = whole_number(first);
        if (!count || *count < 1 || *count != std::floor(*count)) {
          error = "NUMCUT needs the number of cuts, not '" + std::string(first) + "'";
        } else {
          numcut = static_cast<int>(*count);
          numcut_line = text_line.number;
        }
      } else {
        pattern_.other_keywords.emplace_back(record->name, record->value);
      }
      if (!error.empty()) return fail({text_line.number, std::move(error)});
    }
    if (std::optional<Fault> fault = finish_cut(lines_.empty() ? 0 : lines_.back().number)) return fail(*fault);
    if (numcut && *numcut != cuts_read) {
      return fail({numcut_line, "NUMCUT says " + std::to_string(*numcut) + " cuts, the file has " + std::to_string(cuts_read)});
    }
    if (vertical_line_ == 0) return fail({0, "has no co-polar EL (vertical) cut"});
    if (horizontal_line_ == 0) return fail({0, "has no co-polar AZ (horizontal) cut"});
    if (std::optional<std::string> fault = vertical_peak_fault(pattern_)) return fail({vertical_line_, std::move(*fault)});
    if (low_mhz_ || high_mhz_) {
      pattern_.frequency_mhz = low_mhz_ ? low_mhz_ : high_mhz_;
      if (low_mhz_ && high_mhz_ && *high_mhz_ != *low_mhz_) {
        pattern_.frequency_mhz = std::min(*low_mhz_, *high_mhz_);
        pattern_.frequency_max_mhz = std::max(*low_mhz_, *high_mhz_);
      }
    }
    if (mid_gain_) {
      if (gain_unit_ != GainUnit::Dbd && gain_unit_ != GainUnit::Dbi) {
        return fail({mid_gain_line_, "MDGAIN needs GUNITS to give its unit as DBD or DBI"});
      }
      pattern_.gain_dbd = static_cast<float>(gain_unit_ == GainUnit::Dbi ? *mid_gain_ - kDbiOverDbd : *mid_gain_);
    }
    return {std::move(pattern_), 0, {}};
  }

 private:
  static MakerRead fail(Fault fault) { return {std::nullopt, fault.line, std::move(fault.error)}; }

  // "DBD/DBR": the unit of MDGAIN, then the unit of the cuts' values; one
  // unit alone serves both.
  std::string read_units(const Record& record) {
    const std::string_view text = record.fields.empty() ? std::string_view() : record.fields.front();
    const std::size_t slash = text.find('/');
    gain_unit_ = gain_unit_named(text.substr(0, slash));
    value_unit_ = slash == std::string_view::npos ? gain_unit_ : gain_unit_named(text.substr(slash + 1));
    if (!gain_unit_ || !value_unit_) {
      return "GUNITS needs units such as DBD/DBR or DBI/DBI, not '" + std::string(record.value) + "'";
    }
    if (*value_unit_ == GainUnit::Linear) {
      return "GUNITS '" + std::string(record.value) + "': values in LIN are not read, since the format leaves open "
             "whether they are ratios of power or of field";
    }
    return {};
  }

  std::optional<Fault> cut_record(int line, const Record& record) {
    const std::string_view first = record.fields.empty() ? std::string_view() : record.fields.front();
    if (record.name == "POLARI") {
      cut_->co_polar = is_co_polar(first);
      cut_->polarization = first;
    } else if (record.name == "FSTLST") {
      const std::optional<float> from = record.fields.size() >= 1 ? whole_number(record.fields[0]) : std::nullopt;
      const std::optional<float> to = record.fields.size() >= 2 ? whole_number(record.fields[1]) : std::nullopt;
      if (!from || !to) return Fault{line, "FSTLST needs the first and last angle, not '" + std::string(record.value) + "'"};
      cut_->first_last = {*from, *to};
      cut_->fstlst_line = line;
    } else {
      const std::optional<float> count = whole_number(first);
      if (!count || *count < 1 || *count > kMaxPatternSamples || *count != std::floor(*count)) {
        return Fault{line, record.name + " needs the number of the cut's lines, 1 to " + std::to_string(kMaxPatternSamples)};
      }
      cut_->count = static_cast<int>(*count);
    }
    return std::nullopt;
  }

  std::optional<Fault> add_point(int line, std::string_view text) {
    if (!cut_) return Fault{line, "'" + std::string(text) + "' stands before the first PATCUT"};
    std::vector<std::string_view> fields = comma_fields(text);
    if (fields.size() == 1) fields = blank_fields(text);
    const std::optional<float> angle = fields.size() >= 2 ? whole_number(fields[0]) : std::nullopt;
    const std::optional<float> value = fields.size() >= 2 ? whole_number(fields[1]) : std::nullopt;
    if (!angle || !value) return Fault{line, "'" + std::string(text) + "' is not an angle and a value"};
    if (cut_->count && static_cast<int>(cut_->points.size()) == *cut_->count) {
      return Fault{line, "the cut of line " + std::to_string(cut_->line) + " has more lines than its NUPOIN " +
                             std::to_string(*cut_->count)};
    }
    cut_->points.push_back({line, fields[0], *angle, *value});
    if (static_cast<int>(cut_->points.size()) > kMaxPatternSamples) {
      return Fault{line, "the cut of line " + std::to_string(cut_->line) + " has more than " +
                             std::to_string(kMaxPatternSamples) + " lines"};
    }
    return std::nullopt;
  }

  // Ends the cut under way at `line` (the record after it): checks it is
  // whole and, when it is the first co-polar cut of its plane, keeps it.
  std::optional<Fault> finish_cut(int line) {
    if (!cut_) return std::nullopt;
    const Cut cut = std::move(*cut_);
    cut_.reset();
    const std::string what = "the cut of line " + std::to_string(cut.line);
    if (cut.count && static_cast<int>(cut.points.size()) < *cut.count) {
      return Fault{line, what + " has " + std::to_string(cut.points.size()) + " of its " + std::to_string(*cut.count) + " lines"};
    }
    if (cut.points.empty()) return Fault{cut.line, what + " has no lines"};
    if (cut.first_last && (cut.points.front().angle_deg != cut.first_last->first ||
                           cut.points.back().angle_deg != cut.first_last->second)) {
      return Fault{cut.fstlst_line, "FSTLST does not match the first and last angle of " + what + " (" +
                                        std::string(cut.points.front().angle_text) + ", " +
                                        std::string(cut.points.back().angle_text) + ")"};
    }
    if (!cut.plane || !cut.co_polar) return std::nullopt;
    const bool vertical = *cut.plane == PatternPlane::Vertical;
    int& taken_line = vertical ? vertical_line_ : horizontal_line_;
    if (taken_line != 0) return std::nullopt;  // a later co-polar cut of a plane already read
    if (!value_unit_) return Fault{cut.line, "no GUNITS record before the cuts says the unit of their values"};
    std::vector<BlockLine> lines;
    float peak = cut.points.front().value;
    for (const CutPoint& point : cut.points) peak = std::max(peak, point.value);
    // Relative values are below the antenna's maximum (0 dB); gains are
    // made relative to the strongest of the cut.
    const double reference = *value_unit_ == GainUnit::Dbr ? std::max(0.0f, peak) : peak;
    for (const CutPoint& point : cut.points) {
      // Elevations grow upwards, the program's vertical angles downwards.
      const float angle = vertical ? 0.0f - point.angle_deg : point.angle_deg;
      lines.push_back({point.line, point.angle_text, angle, static_cast<float>(reference - point.value)});
    }
    std::vector<MakerSample>& samples = vertical ? pattern_.vertical : pattern_.horizontal;
    if (std::optional<BlockFault> fault = settle_block(std::move(lines), samples)) {
      return Fault{fault->line, std::move(fault->error)};
    }
    if (static_cast<int>(samples.size()) > kMaxPatternSamples) {
      return Fault{cut.line, what + " has more than " + std::to_string(kMaxPatternSamples) + " samples"};
    }
    (vertical ? pattern_.vertical_lines : pattern_.horizontal_lines) = static_cast<int>(cut.points.size());
    if (vertical) pattern_.polarization = cut.polarization;
    taken_line = cut.line;
    return std::nullopt;
  }

  std::vector<TextLine> lines_;
  MakerPattern pattern_;
  std::optional<Cut> cut_;
  std::optional<GainUnit> gain_unit_;
  std::optional<GainUnit> value_unit_;
  std::optional<double> mid_gain_;
  int mid_gain_line_ = 0;
  std::optional<float> low_mhz_;
  std::optional<float> high_mhz_;
  int vertical_line_ = 0;
  int horizontal_line_ = 0;
};

}  // namespace

MakerRead read_nsma_text(std::string_view text) { return Parser(text).run(); }

}  // namespace zentab
