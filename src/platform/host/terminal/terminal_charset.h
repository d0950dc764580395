// The terminal's character set: how each CP437 glyph goes out and what a
// typed byte stands for. UTF-8 where the locale's codeset is UTF-8;
// otherwise the codeset's own characters where it has them, the terminal's
// line-drawing set (terminfo's acsc) for frames and shades, and ASCII
// look-alikes for the rest, so that every cell is one character wide.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::platform {

class TerminalCharset {
 public:
  // UTF-8.
  TerminalCharset();
  // For the locale codeset `codeset` (nl_langinfo(CODESET): "UTF-8",
  // "ISO-8859-1", "ANSI_X3.4-1968" ...) and the terminal's acsc pairs (empty:
  // no line-drawing set). `linesInUtf8`: in UTF-8 too, the glyphs that the
  // line-drawing set shows alike go through it, one byte a cell in place of
  // three (for a terminal that cannot repeat a character).
  static TerminalCharset ForCodeset(std::string_view codeset, std::string_view acsc, bool linesInUtf8 = false);

  bool Utf8() const { return utf8_; }
  // Some glyph goes through the line-drawing set.
  bool UsesLineDrawing() const { return usesLineDrawing_; }
  // The bytes that show a CP437 code.
  const std::string& Bytes(uint8_t code) const { return glyphs_[code].bytes; }
  // True when Bytes(code) are meant for the line-drawing set (between smacs and rmacs).
  bool LineDrawing(uint8_t code) const { return glyphs_[code].lineDrawing; }
  // The CP437 code of a byte of 128-255 typed in an 8-bit codeset; -1 when it has none.
  int InputCode(uint8_t byte) const { return input_[byte]; }

 private:
  struct Glyph {
    std::string bytes;
    bool lineDrawing = false;
  };
  bool utf8_ = true;
  bool usesLineDrawing_ = false;
  std::array<Glyph, 256> glyphs_;
  std::array<int16_t, 256> input_{};
};

// The codeset of the current locale (LC_CTYPE).
std::string LocaleCodeset();

}  // namespace zent::platform
