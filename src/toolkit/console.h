// Console output at the cursor, as the run time's CRT unit gives it: a text
// colour, a text window, cursor placement, line breaks with scrolling, clear.
// The console's cursor is the video BIOS cursor.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::toolkit {

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;
};

// The text colour used by Write, ClrScr and ClrEol (the CRT's TextAttr).
uint8_t& TextAttr();
// Restores the normal text colour (light grey on black).
void NormVideo();
// The text window (1-based inclusive screen cells); the whole screen at start.
TextWindow& CurrentTextWindow();
// Sets the text window and homes the cursor; an invalid window is ignored.
void SetTextWindow(int left, int top, int right, int bottom);
// Cursor relative to the text window (1-based); a position outside it is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Writes CP437 text at the cursor in TextAttr: BEL rings the host bell, CR
// returns to the window's left column, LF moves down a row, BS moves left;
// text wraps at the window's right edge and the window scrolls at its bottom.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
void ClrScr();
void ClrEol();

// Cursor shape through the video BIOS (start line << 8 | end line).
uint16_t GetCursorShape();
void SetCursorShape(uint16_t shape);

}  // namespace zent::toolkit
