// Framed boxes with the frame style byte: six line sets (values above 5 as 1),
// 3-D shading (bits 4 and 5), the exploding opening (bit 6, 20 ms steps), a
// shadow (bit 7), and a title centred in the top edge.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::toolkit {

namespace framestyle {
constexpr uint8_t kSetMask = 0x0F, kShadeDark = 0x10, kShadeLight = 0x20, kExplode = 0x40, kShadow = 0x80;
}

// The six characters of a frame set: top-left, horizontal, top-right, vertical,
// bottom-left, bottom-right (set 3 draws blocks).
struct FrameChars {
  uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  uint8_t top, bottom;  // horizontal characters of the top and bottom edges
};
FrameChars FrameSet(uint8_t style);
// The vertical character of a frame set as lists use it for their scroll arrows
// (0 blank, 1 and 5 179, 2 and 4 186, 3 219, 6 and 7 255).
uint8_t VerticalFrameChar(uint8_t set);

// Draws a box (absolute screen coordinates): the frame in `frameAttr`, the title
// centred in the top edge in `frameAttr`, the interior filled with blanks in
// `fillAttr` when `clearInterior`; shading, explosion and shadow by the style.
void DrawBox(int left, int top, int right, int bottom, uint8_t style, std::string_view title, uint8_t frameAttr,
             uint8_t fillAttr, bool clearInterior = true);
// The shadow of a box alone.
void DrawShadow(int left, int top, int right, int bottom);

// The window-relative coordinate mode of the toolkit's output.
bool& WindowRelativeMode();

}  // namespace zent::toolkit
