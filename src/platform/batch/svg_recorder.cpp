#include "platform/batch/svg_recorder.h"

#include <cstdio>
#include <string_view>

#include "screen/clipping.h"

namespace zentab {
namespace {

// Pixels are unit squares; a line or point is drawn through their centres.
constexpr double kCentre = 0.5;

// Characters 128 to 255 of code page 437, the display's character set.
constexpr std::u32string_view kHighCharacters =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Characters 0 to 31 and 127, which the display shows as symbols too.
constexpr std::u32string_view kLowCharacters = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kDelete = U'⌂';
static_assert(kHighCharacters.size() == 128 && kLowCharacters.size() == 32);

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One character as XML text: the escapes the format needs, and the symbol
// the display's font draws for codes outside printable ASCII.
void append_character(std::string& out, std::uint8_t code) {
  switch (code) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    default: break;
  }
  if (code < 32) {
    append_utf8(out, kLowCharacters[code]);
  } else if (code == 127) {
    append_utf8(out, kDelete);
  } else if (code >= 128) {
    append_utf8(out, kHighCharacters[code - 128u]);
  } else {
    out += static_cast<char>(code);
  }
}

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

std::string SvgRecorder::colour(std::uint8_t index) const {
  const Rgb rgb = display_.rgb(index);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return buffer;
}

void SvgRecorder::flush() {
  if (polyline_.points.size() == 1) {
    const auto [x, y] = polyline_.points.front();
    elements_.push_back("<rect x=\"" + number(x - kCentre) + "\" y=\"" + number(y - kCentre) +
                        "\" width=\"1\" height=\"1\" fill=\"" + colour(polyline_.index) + "\"/>");
  } else if (!polyline_.points.empty()) {
    std::string points;
    for (const auto& [x, y] : polyline_.points) points += number(x) + "," + number(y) + " ";
    points.pop_back();
    elements_.push_back("<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour(polyline_.index) +
                        "\" stroke-width=\"1\" stroke-linecap=\"square\"/>");
  }
  polyline_ = Polyline{};

  if (!text_.codes.empty()) {
    const ModeInfo& mode = display_.mode();
    const int x = (text_.column - 1) * mode.cell_width_px;
    const int y = (text_.row - 1) * mode.cell_height_px;
    const int width = static_cast<int>(text_.codes.size()) * mode.cell_width_px;
    std::string text;
    for (const std::uint8_t code : text_.codes) append_character(text, code);
    // The cells are opaque: their background covers whatever lay there.
    elements_.push_back("<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                        std::to_string(width) + "\" height=\"" + std::to_string(mode.cell_height_px) +
                        "\" fill=\"" + colour(0) + "\"/>");
    elements_.push_back("<text x=\"" + std::to_string(x) + "\" y=\"" +
                        number(y + mode.cell_height_px * 0.78) + "\" font-size=\"" +
                        number(mode.cell_height_px * 0.85) + "\" textLength=\"" + std::to_string(width) +
                        "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + colour(text_.index) + "\">" + text +
                        "</text>");
  }
  text_ = TextRun{};
}

void SvgRecorder::line(double x0, double y0, double x1, double y1, std::uint8_t index) {
  PixelPoint a{x0, y0};
  PixelPoint b{x1, y1};
  if (!clip_to_screen(a, b, display_.width_px(), display_.height_px())) return;
  const std::pair<double, double> from{a.x + kCentre, a.y + kCentre};
  const std::pair<double, double> to{b.x + kCentre, b.y + kCentre};
  const bool continues = !polyline_.points.empty() && polyline_.index == index && polyline_.points.back() == from;
  if (!continues) {
    flush();
    polyline_.index = index;
    polyline_.points.push_back(from);
  }
  if (to != from) polyline_.points.push_back(to);
}

void SvgRecorder::point(int x, int y, std::uint8_t index) {
  flush();
  polyline_.index = index;
  polyline_.points.push_back({x + kCentre, y + kCentre});
  flush();
}

void SvgRecorder::ellipse(double cx, double cy, double rx, double ry, std::uint8_t index) {
  flush();
  elements_.push_back("<ellipse cx=\"" + number(cx + kCentre) + "\" cy=\"" + number(cy + kCentre) + "\" rx=\"" +
                      number(rx) + "\" ry=\"" + number(ry) + "\" fill=\"none\" stroke=\"" + colour(index) +
                      "\" stroke-width=\"1\"/>");
}

void SvgRecorder::character(int row, int column, std::uint8_t code, std::uint8_t index) {
  const bool continues = !text_.codes.empty() && text_.row == row && text_.index == index &&
                         text_.column + static_cast<int>(text_.codes.size()) == column;
  if (!continues) {
    flush();
    text_.row = row;
    text_.column = column;
    text_.index = index;
  }
  text_.codes.push_back(code);
}

void SvgRecorder::cleared() {
  polyline_ = Polyline{};
  text_ = TextRun{};
  elements_.clear();
}

void SvgRecorder::scrolled(int, int) { scrolled_ = true; }

std::string SvgRecorder::document() {
  flush();
  const std::string width = std::to_string(display_.width_px());
  const std::string height = std::to_string(display_.height_px());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\" font-family=\"monospace\" xml:space=\"preserve\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"" + colour(0) + "\"/>\n";
  for (const std::string& element : elements_) svg += element + '\n';
  svg += "</svg>\n";
  return svg;
}

}  // namespace zentab
