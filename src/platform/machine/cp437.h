// CP437 <-> Unicode, as the terminal shows the cells and tests read them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::platform {

// The glyph of a CP437 code; 1-31 and 127 map to their display glyphs, 0 and 255 to a blank.
char32_t Cp437ToUnicode(uint8_t code);

// The CP437 code of a Unicode character, or -1 when CP437 has none.
int UnicodeToCp437(char32_t ch);

// UTF-8 text of CP437 bytes, each byte shown as its glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// CP437 bytes of UTF-8 text: each well-formed UTF-8 sequence becomes the
// CP437 code of its character ('?' where CP437 has none); every other byte
// (Latin-1 text, a broken sequence) stays as it is, shown as its CP437 glyph.
std::string Utf8ToCp437(std::string_view utf8);

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace zent::platform
