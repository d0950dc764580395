// Framed boxes with the frame style byte: six line sets (values above 5 as 1),
// 3-D shading (bits 4 and 5), the exploding opening (bit 6, 20 ms steps), a
// shadow (bit 7), and a title centred in the top edge.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::toolkit {

namespace framestyle {
constexpr uint8_t kSetMask = 0x0F, kShadeDark = 0x10, kShadeLight = 0x20, kExplode = 0x40, kShadow = 0x80;
// The line sets (bits 0-3): none, single, double, solid blocks, double
// verticals with single horizontals, single verticals with double horizontals.
constexpr uint8_t kNoLines = 0, kSingleLines = 1, kDoubleLines = 2, kSolidBlocks = 3, kDoubleSides = 4,
                  kDoubleTopAndBottom = 5;
// A style of a line set and effect bits.
constexpr uint8_t Style(uint8_t set, uint8_t effects) { return static_cast<uint8_t>(set | effects); }
}  // namespace framestyle

// The characters of a frame set: corners, the vertical edges, and the top and
// bottom edges (`horizontal` is the top edge's; set 3 differs top and bottom).
// Set 0 is all blanks.
struct FrameChars {
  uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  uint8_t top, bottom;  // horizontal characters of the top and bottom edges
};
FrameChars FrameSet(uint8_t style);
// The vertical character of a frame set as lists use it for their scroll arrows
// (0 blank, 1 and 5 179, 2 and 4 186, 3 219, 6 and above 255).
uint8_t VerticalFrameChar(uint8_t set);

// Draws a box: the frame in `frameAttr`, the title centred in the top edge in
// `frameAttr` (cut to the inner width), the interior filled with blanks in
// `fillAttr` when `clearInterior`; shading, explosion and shadow by the style.
// Coordinates are screen cells, or relative to the console's text window when
// the window-relative mode is on. The exploding opening clears the interior
// whatever `clearInterior` says, since its growing boxes cover it.
//
// 3-D shading applies only when `frameAttr` has a background: the light edge
// is the background made bright on that background, the dark edge black on it.
// The light (bit 5) or dark (bit 4 alone) side is the top-left corner, the top
// edge and the left edge; the other corners and edges take the other shade.
void DrawBox(int left, int top, int right, int bottom, uint8_t style, std::string_view title, uint8_t frameAttr,
             uint8_t fillAttr, bool clearInterior = true);
// The shadow of a box alone (screen cells): the two columns right of the box
// from one row below its top, and the row below it from two columns right of
// its left, recoloured dark grey on black; cells off the screen are skipped.
void DrawShadow(int left, int top, int right, int bottom);

constexpr uint8_t kShadowAttr = 0x08;
constexpr int kExplodeStepMs = 20;

// The window-relative coordinate mode of the toolkit's output (off at start).
bool& WindowRelativeMode();

}  // namespace zent::toolkit
