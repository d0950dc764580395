#include "platform/host/terminal/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>

#include "platform/machine/cp437.h"

namespace zent::platform {
namespace {

// The VT100 line-drawing character for each CP437 frame and shade glyph
// (0: none): single and double lines alike, since the set has one kind.
// clang-format off
constexpr char LineDrawingFor(uint8_t code) {
  switch (code) {
    case 0xC4: case 0xCD: return 'q';
    case 0xB3: case 0xBA: return 'x';
    case 0xDA: case 0xC9: case 0xD6: case 0xD5: return 'l';
    case 0xBF: case 0xBB: case 0xB7: case 0xB8: return 'k';
    case 0xC0: case 0xC8: case 0xD3: case 0xD4: return 'm';
    case 0xD9: case 0xBC: case 0xBD: case 0xBE: return 'j';
    case 0xC3: case 0xCC: case 0xC7: case 0xC6: return 't';
    case 0xB4: case 0xB9: case 0xB6: case 0xB5: return 'u';
    case 0xC1: case 0xCA: case 0xD0: case 0xCF: return 'v';
    case 0xC2: case 0xCB: case 0xD2: case 0xD1: return 'w';
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return 'n';
    case 0xB0: case 0xB1: case 0xB2: return 'a';
    case 0xDB: return '0';
    case 0x04: return '`';
    case 0xF8: return 'f';
    case 0xF1: return 'g';
    case 0xF3: return 'y';
    case 0xF2: return 'z';
    case 0xE3: return '{';
    case 0x9C: return '}';
    case 0xFA: case 0xF9: case 0x07: return '~';
    case 0x10: return '+';
    case 0x11: return ',';
    case 0x1E: return '-';
    case 0x1F: return '.';
    default: return 0;
  }
}

// The byte the terminal takes for the line-drawing character `line` (acsc's
// pairs), 0 when it has none.
char AcscByte(std::string_view acsc, char line) {
  for (size_t i = 0; line != 0 && i + 1 < acsc.size(); i += 2)
    if (acsc[i] == line) return acsc[i + 1];
  return 0;
}

// The line-drawing characters whose look is exactly a CP437 glyph's, as
// terminals show them in a UTF-8 locale (0: none): the medium shade, which
// fills the desktop, and the single lines, which frames are mostly made of.
// clang-format off
constexpr char32_t SameGlyphInUtf8(char line) {
  switch (line) {
    case 'a': return U'\u2592';
    case 'q': return U'\u2500';
    case 'x': return U'\u2502';
    case 'l': return U'\u250C';
    case 'k': return U'\u2510';
    case 'm': return U'\u2514';
    case 'j': return U'\u2518';
    case 't': return U'\u251C';
    case 'u': return U'\u2524';
    case 'v': return U'\u2534';
    case 'w': return U'\u252C';
    case 'n': return U'\u253C';
    default: return 0;
  }
}
// clang-format on

// ASCII look-alikes of the glyphs 1-31, 127 and 128-255.
constexpr std::string_view kLowLookAlikes = " oo*****o0ofmdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighLookAlikes =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"  // 80-AF
    "###|++++++|+++++++++-++++++++-+++++++++++++#####"  // B0-DF
    "aBGpSsutFTOd8fen=+><()/~o..Vn2# ";                 // E0-FF
// clang-format on

char LookAlike(uint8_t code) {
  if (code == 0 || code == 0xFF) return ' ';
  if (code < 32) return kLowLookAlikes[code];
  if (code == 127) return '^';
  if (code < 128) return static_cast<char>(code);
  return kHighLookAlikes[code - 128];
}

std::string Normalized(std::string_view codeset) {
  std::string out;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One character through iconv: the bytes it gives, empty when the codeset has none.
std::string Convert(iconv_t cd, const char* in, size_t inLength) {
  char out[16];
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLength != 0) return {};
  // Shift sequences of stateful codesets are not worth it for one glyph.
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
  return std::string(out, static_cast<size_t>(outPtr - out));
}

}  // namespace

TerminalCharset::TerminalCharset() {
  for (int code = 0; code < 256; ++code) {
    char32_t cp = code == 0 || code == 0xFF ? U' ' : Cp437ToUnicode(static_cast<uint8_t>(code));
    AppendUtf8(glyphs_[static_cast<size_t>(code)].bytes, cp);
  }
  input_.fill(-1);
}

TerminalCharset TerminalCharset::ForCodeset(std::string_view codeset, std::string_view acsc, bool linesInUtf8) {
  TerminalCharset charset;
  std::string name = Normalized(codeset);
  if (name == "utf8") {
    for (int code = 0; linesInUtf8 && code < 256; ++code) {
      char line = LineDrawingFor(static_cast<uint8_t>(code));
      char byte = AcscByte(acsc, line);
      if (byte == 0 || SameGlyphInUtf8(line) != Cp437ToUnicode(static_cast<uint8_t>(code))) continue;
      charset.glyphs_[static_cast<size_t>(code)] = Glyph{std::string(1, byte), true};
      charset.usesLineDrawing_ = true;
    }
    return charset;
  }
  charset.utf8_ = false;
  std::string codesetName(codeset);
  iconv_t toLocale = iconv_open(codesetName.c_str(), "UTF-32LE");
  iconv_t fromLocale = iconv_open("UTF-32LE", codesetName.c_str());
  for (int code = 0; code < 256; ++code) {
    Glyph& glyph = charset.glyphs_[static_cast<size_t>(code)];
    glyph = Glyph{std::string(1, LookAlike(static_cast<uint8_t>(code))), false};
    if (code == 0 || code == 0xFF || (code >= 32 && code < 127)) continue;
    char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(code));
    std::string own;
    if (toLocale != reinterpret_cast<iconv_t>(-1)) {
      char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                    static_cast<char>((cp >> 16) & 0xFF), 0};
      own = Convert(toLocale, in, 4);
    }
    // One cell, one printable character: the codeset's own, else the terminal's line-drawing one.
    bool printable = own.size() == 1 && static_cast<unsigned char>(own[0]) >= 0xA0;
    if (!own.empty() && (printable || own.size() > 1)) {
      glyph.bytes = own;
      continue;
    }
    char byte = AcscByte(acsc, LineDrawingFor(static_cast<uint8_t>(code)));
    if (byte != 0) {
      glyph = Glyph{std::string(1, byte), true};
      charset.usesLineDrawing_ = true;
    }
  }
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (fromLocale == reinterpret_cast<iconv_t>(-1)) break;
    char in = static_cast<char>(byte);
    std::string wide = Convert(fromLocale, &in, 1);
    if (wide.size() != 4) continue;
    char32_t cp = static_cast<unsigned char>(wide[0]) | (static_cast<unsigned char>(wide[1]) << 8) |
                  (static_cast<unsigned char>(wide[2]) << 16);
    if (cp < 0xA0) continue;
    int code = UnicodeToCp437(cp);
    if (code >= 0) charset.input_[static_cast<size_t>(byte)] = static_cast<int16_t>(code);
  }
  if (toLocale != reinterpret_cast<iconv_t>(-1)) iconv_close(toLocale);
  if (fromLocale != reinterpret_cast<iconv_t>(-1)) iconv_close(fromLocale);
  return charset;
}

std::string LocaleCodeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset == nullptr ? std::string() : std::string(codeset);
}

}  // namespace zent::platform
