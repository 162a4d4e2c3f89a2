#include "pattern/formats/msi_reader.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "pattern/formats/block_samples.h"
#include "pattern/formats/keyword_values.h"
#include "pattern/formats/maker_text.h"
#include "pattern/pattern_loader.h"

namespace zentab {
namespace {

enum class Keyword {
  Name, Make, Frequency, HWidth, VWidth, FrontToBack, Gain, Tilt, Polarization, Comment, Horizontal, Vertical, Other
};

Keyword keyword_named(const std::string& word) {
  static const std::pair<const char*, Keyword> kKeywords[] = {
      {"NAME", Keyword::Name},           {"MAKE", Keyword::Make},
      {"FREQUENCY", Keyword::Frequency}, {"H_WIDTH", Keyword::HWidth},
      {"V_WIDTH", Keyword::VWidth},      {"FRONT_TO_BACK", Keyword::FrontToBack},
      {"GAIN", Keyword::Gain},           {"TILT", Keyword::Tilt},
      {"ELECTRICAL_TILT", Keyword::Tilt}, {"E_TILT", Keyword::Tilt},
      {"POLARIZATION", Keyword::Polarization}, {"COMMENT", Keyword::Comment},
      {"HORIZONTAL", Keyword::Horizontal}, {"VERTICAL", Keyword::Vertical},
  };
  for (const auto& [name, keyword] : kKeywords) {
    if (word == name) return keyword;
  }
  return Keyword::Other;
}

struct Fault {
  int line = 0;
  std::string error;
};

// Whether a line's first field is written as a number, readable or not
// ("12", "-3.5", "0x10", "nan", "inf"): a sample line, never a keyword. A
// block without a count ends at the first line that is not one, so that a
// bad sample is refused instead of ending the block quietly.
bool written_as_number(std::string_view field) {
  if (field.empty()) return false;
  const char c = field.front();
  if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') return true;
  const std::string word = upper_case_text(field.substr(0, 3));
  return word == "NAN" || word == "INF";
}

class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(split_text_lines(text)) {}

  MakerRead run() {
    MakerPattern pattern;
    int tilt_line = 0;
    int horizontal_line = 0;
    int vertical_line = 0;
    bool first_text = true;
    while (next_ < lines_.size()) {
      const TextLine& text_line = lines_[next_++];
      const std::string_view line = trim_blanks(text_line.text);
      if (line.empty()) continue;
      const bool first = std::exchange(first_text, false);
      const std::vector<std::string_view> fields = blank_fields(line);
      const std::string word = upper_case_text(fields.front());
      const Keyword keyword = keyword_named(word);
      const std::string_view value = trim_blanks(line.substr(fields.front().size()));
      // A keyword with nothing after it states nothing: "FREQUENCY", "GAIN".
      const bool states_nothing = value.empty() && keyword != Keyword::Horizontal && keyword != Keyword::Vertical &&
                                  keyword != Keyword::Other;
      if (states_nothing) continue;
      std::string error;
      switch (keyword) {
        case Keyword::Horizontal:
        case Keyword::Vertical: {
          const bool vertical = keyword == Keyword::Vertical;
          int& header_line = vertical ? vertical_line : horizontal_line;
          if (header_line != 0) {
            return fail(text_line.number, "a second " + word + " block (the first is on line " +
                                              std::to_string(header_line) + ")");
          }
          header_line = text_line.number;
          std::optional<Fault> fault = read_block(text_line.number, word, fields,
                                                  vertical ? pattern.vertical : pattern.horizontal,
                                                  vertical ? pattern.vertical_lines : pattern.horizontal_lines);
          if (fault) return fail(fault->line, std::move(fault->error));
          continue;
        }
        case Keyword::Other:
          if (first) {
            pattern.name = std::string(line);  // a name alone on the first line
          } else if (written_as_number(fields.front())) {
            return fail(text_line.number, "'" + std::string(line) + "' stands outside the HORIZONTAL and VERTICAL blocks");
          } else {
            pattern.other_keywords.emplace_back(fields.front(), value);
          }
          continue;
        case Keyword::Name: pattern.name = value; break;
        case Keyword::Make: pattern.make = value; break;
        case Keyword::Comment: pattern.comment = value; break;
        case Keyword::Polarization: pattern.polarization = value; break;
        case Keyword::Frequency: {
          FrequencyValue frequency = read_frequency_value(value, word);
          pattern.frequency_mhz = frequency.low_mhz;
          pattern.frequency_max_mhz = frequency.high_mhz;
          error = std::move(frequency.error);
          break;
        }
        case Keyword::HWidth: error = number_value(value, word, pattern.h_width_deg); break;
        case Keyword::VWidth: error = number_value(value, word, pattern.v_width_deg); break;
        case Keyword::FrontToBack: error = number_value(value, word, pattern.front_to_back_db); break;
        case Keyword::Gain: {
          GainValue gain = read_gain_value(value, word);
          pattern.gain_dbd = gain.dbd;
          error = std::move(gain.error);
          break;
        }
        case Keyword::Tilt: error = keep_stated_tilt(value, word, text_line.number, pattern.tilt_deg, tilt_line); break;
      }
      if (!error.empty()) return fail(text_line.number, std::move(error));
    }
    if (horizontal_line == 0) return fail(0, "has no HORIZONTAL block");
    if (vertical_line == 0) return fail(0, "has no VERTICAL block");
    if (std::optional<std::string> fault = vertical_peak_fault(pattern)) return fail(vertical_line, std::move(*fault));
    return {std::move(pattern), 0, {}};
  }

 private:
  static MakerRead fail(int line, std::string error) { return {std::nullopt, line, std::move(error)}; }

  static std::string number_value(std::string_view value, const std::string& keyword, std::optional<float>& target) {
    target = leading_number(value);
    if (!target) return keyword + " needs a number, not '" + std::string(value) + "'";
    return {};
  }

  // A line of a block: an angle and a loss, perhaps with a note after them.
  static std::optional<BlockLine> sample_line(const TextLine& line, const std::vector<std::string_view>& fields) {
    if (fields.size() < 2) return std::nullopt;
    const std::optional<float> angle = whole_number(fields[0]);
    const std::optional<float> loss = whole_number(fields[1]);
    if (!angle || !loss) return std::nullopt;
    return BlockLine{line.number, fields[0], *angle, std::fabs(*loss)};
  }

  // The block's lines: as many as its header counts, or with no count every
  // line up to the first that does not start with a number.
  std::optional<Fault> read_block(int header_line, const std::string& name, const std::vector<std::string_view>& header,
                                  std::vector<MakerSample>& samples, int& line_count) {
    std::optional<int> count;
    if (header.size() >= 2 && whole_number(header[1])) {
      const float wanted = *whole_number(header[1]);
      if (wanted < 1 || wanted > kMaxPatternSamples || wanted != std::floor(wanted)) {
        return Fault{header_line, name + " needs the number of its lines, 1 to " + std::to_string(kMaxPatternSamples)};
      }
      count = static_cast<int>(wanted);
    }
    std::vector<BlockLine> lines;
    int ending_line = header_line;  // where the block stops, for a short one
    while (next_ < lines_.size()) {
      const TextLine& line = lines_[next_];
      const std::string_view text = trim_blanks(line.text);
      if (text.empty()) {
        ++next_;
        continue;
      }
      const std::vector<std::string_view> fields = blank_fields(text);
      const bool starts_with_number = written_as_number(fields.front());
      const bool keyword = keyword_named(upper_case_text(fields.front())) != Keyword::Other;
      if (count ? keyword || static_cast<int>(lines.size()) == *count : !starts_with_number) {
        if (count && static_cast<int>(lines.size()) == *count && sample_line(line, fields)) {
          return Fault{line.number, "the " + name + " block has more lines than its " + std::to_string(*count)};
        }
        ending_line = line.number;
        break;
      }
      const std::optional<BlockLine> sample = sample_line(line, fields);
      if (!sample) return Fault{line.number, "'" + std::string(text) + "' is not an angle and a loss"};
      lines.push_back(*sample);
      ++next_;
      if (!count && static_cast<int>(lines.size()) > kMaxPatternSamples) {
        return Fault{line.number, "the " + name + " block has more than " + std::to_string(kMaxPatternSamples) + " lines"};
      }
    }
    if (next_ >= lines_.size()) ending_line = header_line;
    if (count && static_cast<int>(lines.size()) < *count) {
      return Fault{ending_line, "the " + name + " block has " + std::to_string(lines.size()) + " of its " +
                                    std::to_string(*count) + " lines"};
    }
    if (lines.empty()) return Fault{header_line, "the " + name + " block has no lines"};
    line_count = static_cast<int>(lines.size());
    if (std::optional<BlockFault> fault = settle_block(std::move(lines), samples)) {
      return Fault{fault->line, std::move(fault->error)};
    }
    if (static_cast<int>(samples.size()) > kMaxPatternSamples) {
      return Fault{header_line, "the " + name + " block has more than " + std::to_string(kMaxPatternSamples) + " samples"};
    }
    return std::nullopt;
  }

  std::vector<TextLine> lines_;
  std::size_t next_ = 0;
};

}  // namespace

MakerRead read_msi_text(std::string_view text) { return Parser(text).run(); }

}  // namespace zentab
