// Console output at the cursor, as the run time's CRT unit gives it: a text
// colour, a text window, cursor placement, line breaks with scrolling, clear.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::toolkit {

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;
};

// The text colour used by Write and ClrScr (the CRT's TextAttr).
uint8_t& TextAttr();
// Restores the normal text colour (light grey on black).
void NormVideo();
TextWindow& CurrentTextWindow();
void SetTextWindow(int left, int top, int right, int bottom);
// Cursor relative to the text window (1-based).
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Writes CP437 text at the cursor: BEL rings, CR/LF move, the window scrolls.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
void ClrScr();
void ClrEol();

// Cursor shape through the video BIOS.
uint16_t GetCursorShape();
void SetCursorShape(uint16_t shape);

}  // namespace zent::toolkit
