// psf_to_cpp: converts PC screen fonts (PSF1 or PSF2, optionally gzipped) into
// a C++ source file with one glyph table per character cell height.
//
//   psf_to_cpp OUTPUT.cpp FONT.psf.gz...
//
// Each font must be 8 pixels wide. The emulated display uses code page 437, so
// for each of its 256 codes the tool looks up the Unicode character in the
// font's Unicode table and takes that glyph. A code the font cannot show gets
// the font's '?' glyph; codes 0, 32 and 255 (the blanks of code page 437) get
// an empty glyph when the font lacks them. A font without a Unicode table is
// taken to be in code page 437 order already.
//
// The generated file defines zentab::glyph_rows (declared in screen/font.h).

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Unicode code points of code page 437, in code order.
constexpr std::array<std::uint16_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

struct Font {
  int width = 0;
  int height = 0;
  int bytes_per_glyph = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // rows, one byte per row (8 pixels wide)
  std::map<std::uint32_t, int> glyph_of;          // Unicode -> glyph index (first seen wins)
};

std::vector<std::uint8_t> read_gz(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> data;
  std::array<std::uint8_t, 16384> buffer{};
  for (;;) {
    int n = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) {
      gzclose(file);
      throw std::runtime_error("cannot read " + path);
    }
    if (n == 0) break;
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  }
  gzclose(file);
  return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
         static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

void need(const std::vector<std::uint8_t>& d, std::size_t end, const std::string& path) {
  if (end > d.size()) throw std::runtime_error(path + ": truncated font file");
}

// Decodes one UTF-8 character starting at `at`; advances `at`. Returns
// 0xFFFFFFFF for a malformed sequence (skipping one byte).
std::uint32_t decode_utf8(const std::vector<std::uint8_t>& d, std::size_t& at, std::size_t end) {
  std::uint8_t lead = d[at++];
  int extra = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else return 0xFFFFFFFF;
  for (int i = 0; i < extra; ++i) {
    if (at >= end || (d[at] & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (d[at++] & 0x3F);
  }
  return cp;
}

Font parse_psf(const std::string& path) {
  const std::vector<std::uint8_t> d = read_gz(path);
  Font font;
  std::size_t glyph_count = 0;
  std::size_t glyphs_at = 0;
  bool has_table = false;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    // PSF1: magic, mode, charsize; glyphs are 8 pixels wide.
    const std::uint8_t mode = d[2];
    font.width = 8;
    font.height = d[3];
    font.bytes_per_glyph = d[3];
    glyph_count = (mode & 0x01) ? 512 : 256;
    has_table = (mode & 0x06) != 0;
    glyphs_at = 4;
  } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {
    psf2 = true;
    const std::uint32_t header_size = le32(d, 8);
    const std::uint32_t flags = le32(d, 12);
    glyph_count = le32(d, 16);
    font.bytes_per_glyph = static_cast<int>(le32(d, 20));
    font.height = static_cast<int>(le32(d, 24));
    font.width = static_cast<int>(le32(d, 28));
    has_table = (flags & 1u) != 0;
    glyphs_at = header_size;
  } else {
    throw std::runtime_error(path + ": not a PSF1 or PSF2 font");
  }
  if (font.width != 8) throw std::runtime_error(path + ": glyphs must be 8 pixels wide");
  if (font.height <= 0 || font.height > 32 || font.bytes_per_glyph != font.height)
    throw std::runtime_error(path + ": unexpected glyph size");
  if (glyph_count == 0 || glyph_count > 65536) throw std::runtime_error(path + ": bad glyph count");

  const std::size_t table_at = glyphs_at + glyph_count * static_cast<std::size_t>(font.bytes_per_glyph);
  need(d, table_at, path);
  for (std::size_t g = 0; g < glyph_count; ++g) {
    const auto* first = d.data() + glyphs_at + g * static_cast<std::size_t>(font.bytes_per_glyph);
    font.glyphs.emplace_back(first, first + font.bytes_per_glyph);
  }
  if (!has_table) return font;

  // Unicode table: per glyph, the single characters it shows, then optional
  // combining sequences, then a terminator. Sequences are skipped.
  std::size_t at = table_at;
  for (std::size_t g = 0; g < glyph_count && at < d.size(); ++g) {
    bool in_sequence = false;
    for (;;) {
      if (psf2) {
        if (at >= d.size()) break;
        const std::uint8_t b = d[at];
        if (b == 0xFF) { ++at; break; }
        if (b == 0xFE) { ++at; in_sequence = true; continue; }
        const std::uint32_t cp = decode_utf8(d, at, d.size());
        if (!in_sequence && cp != 0xFFFFFFFF) font.glyph_of.emplace(cp, static_cast<int>(g));
      } else {
        if (at + 2 > d.size()) { at = d.size(); break; }
        const std::uint32_t u = static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8;
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) { in_sequence = true; continue; }
        if (!in_sequence) font.glyph_of.emplace(u, static_cast<int>(g));
      }
    }
  }
  return font;
}

// The glyph index for each code page 437 code, or -1 for a blank glyph.
std::array<int, 256> map_cp437(const Font& font, int& missing) {
  std::array<int, 256> result{};
  missing = 0;
  if (font.glyph_of.empty()) {
    for (int code = 0; code < 256; ++code)
      result[code] = code < static_cast<int>(font.glyphs.size()) ? code : -1;
    return result;
  }
  const auto question = font.glyph_of.find('?');
  for (int code = 0; code < 256; ++code) {
    const auto found = font.glyph_of.find(kCp437[code]);
    if (found != font.glyph_of.end()) {
      result[code] = found->second;
    } else if (code == 0 || code == 32 || code == 255) {
      result[code] = -1;
    } else {
      ++missing;
      result[code] = question != font.glyph_of.end() ? question->second : -1;
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: psf_to_cpp OUTPUT.cpp FONT.psf[.gz]...\n";
    return 2;
  }
  try {
    std::ostringstream out;
    out << "// Generated by tools/psf_to_cpp from the packaged console fonts. Do not edit.\n"
        << "#include \"screen/font.h\"\n\n#include <array>\n\nnamespace zentab {\nnamespace {\n\n";
    std::vector<int> heights;
    for (int i = 2; i < argc; ++i) {
      const Font font = parse_psf(argv[i]);
      for (int h : heights)
        if (h == font.height) throw std::runtime_error(std::string(argv[i]) + ": a font of this height was given twice");
      heights.push_back(font.height);
      int missing = 0;
      const std::array<int, 256> map = map_cp437(font, missing);
      std::cout << "psf_to_cpp: " << argv[i] << ": 8x" << font.height << ", " << font.glyphs.size() << " glyphs, "
                << missing << " code page 437 characters shown as '?'\n";
      out << "// " << argv[i] << "\nconstexpr std::array<std::uint8_t, 256 * " << font.height << "> kGlyphs"
          << font.height << " = {\n";
      for (int code = 0; code < 256; ++code) {
        out << "    ";
        for (int row = 0; row < font.height; ++row) {
          const int bits = map[code] < 0 ? 0 : font.glyphs[static_cast<std::size_t>(map[code])][row];
          char text[8];
          std::snprintf(text, sizeof text, "0x%02X,", bits);
          out << text;
        }
        out << "  // " << code << "\n";
      }
      out << "};\n\n";
    }
    out << "}  // namespace\n\n"
        << "std::span<const std::uint8_t> glyph_rows(int cell_height_px, std::uint8_t code) {\n"
        << "  const std::size_t at = static_cast<std::size_t>(code);\n"
        << "  switch (cell_height_px) {\n";
    for (int h : heights)
      out << "    case " << h << ":\n      return std::span<const std::uint8_t>(kGlyphs" << h << ".data() + at * " << h
          << ", " << h << ");\n";
    out << "    default:\n      return {};\n  }\n}\n\n}  // namespace zentab\n";

    const std::string text = out.str();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "psf_to_cpp: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
