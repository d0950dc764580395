/*
 * Draws framed boxes straight into video memory, with the style byte choosing the lines and the
 * effects. DrawBox first turns its coordinates into ordered screen cells, then plays the opening
 * if asked, draws the final frame, lays the title over the top edge and adds the shadow last. The
 * opening and the final frame share DrawFrame, so both look alike. The window-relative mode is
 * kept per unit and affects DrawBox but not DrawShadow.
 */
#include "toolkit/frames.h"

#include <algorithm>
#include <utility>

#include "platform/machine/machine.h"
#include "toolkit/console.h"
#include "toolkit/scoped_state.h"

namespace zent::toolkit {

namespace {

struct FrameState {
  bool windowRelative = false;
};
FrameState& State() { return platform::Unit<FrameState>(); }

platform::VideoMemory& Video() { return platform::CurrentMachine().Video(); }

enum class Shade { kNone, kLightTopLeft, kDarkTopLeft };

// Shading needs a background colour to work on; on black the frame keeps its plain attribute. With
// both shade bits set, light wins.
Shade ShadeOf(uint8_t style, uint8_t frameAttr) {
  if ((frameAttr & 0x70) == 0) return Shade::kNone;
  if (style & framestyle::kShadeLight) return Shade::kLightTopLeft;
  if (style & framestyle::kShadeDark) return Shade::kDarkTopLeft;
  return Shade::kNone;
}

// Draws the frame's cells and (optionally) the blank interior.
void DrawFrame(int left, int top, int right, int bottom, uint8_t style, uint8_t frameAttr, uint8_t fillAttr,
               bool clearInterior) {
  platform::VideoMemory& video = Video();
  FrameChars chars = FrameSet(style);
  Shade shade = ShadeOf(style, frameAttr);
  uint8_t background = frameAttr & 0x70;
  // The background colour is copied into the foreground and made bright: frame attribute 0x1F
  // gives background 0x10, light 0x19 and dark 0x10.
  uint8_t light = static_cast<uint8_t>(background | (background >> 4) | 0x08);
  uint8_t dark = background;
  uint8_t topLeftAttr = shade == Shade::kNone ? frameAttr : shade == Shade::kLightTopLeft ? light : dark;
  uint8_t bottomRightAttr = shade == Shade::kNone ? frameAttr : shade == Shade::kLightTopLeft ? dark : light;

  // The edges a row at a time: a corner, the run between, the other corner.
  int between = right - left - 1;
  video.Put(top, left, {chars.topLeft, topLeftAttr});
  // The tests on between, right and bottom let a box shrink to a single row, column or cell
  // without drawing a corner twice, as the first steps of the opening may need.
  if (between > 0) video.FillRun(top, left + 1, between, {chars.top, topLeftAttr});
  if (right > left) video.Put(top, right, {chars.topRight, bottomRightAttr});
  if (bottom > top) {
    video.Put(bottom, left, {chars.bottomLeft, bottomRightAttr});
    if (between > 0) video.FillRun(bottom, left + 1, between, {chars.bottom, bottomRightAttr});
    if (right > left) video.Put(bottom, right, {chars.bottomRight, bottomRightAttr});
  }
  for (int row = top + 1; row < bottom; ++row) {
    video.Put(row, left, {chars.vertical, topLeftAttr});
    if (right > left) video.Put(row, right, {chars.vertical, bottomRightAttr});
    if (clearInterior) video.FillRun(row, left + 1, right - left - 1, {' ', fillAttr});
  }
}

// Boxes growing from the centre to the full size, 20 ms apart.
void Explode(int left, int top, int right, int bottom, uint8_t style, uint8_t frameAttr, uint8_t fillAttr) {
  int halfWidth = (right - left) / 2;
  int halfHeight = (bottom - top) / 2;
  // Columns grow about three times as fast as rows, as the cells are narrow.
  int steps = std::max({1, (halfWidth + 2) / 3, halfHeight});
  // For columns 1 to 41 and rows 1 to 13 the half sizes are 20 and 6, so steps is max(1, 22 / 3,
  // 6) = 7 and the centre is column 21, row 7.
  int centreColumn = left + halfWidth;
  int centreRow = top + halfHeight;
  // The growing boxes are shown at every step; a cursor left where the
  // caller had it would blink over them (the opened window places its own).
  HiddenCursor hidden;
  // Stops one step short, as DrawBox draws the full size itself. Each side is scaled on its own,
  // so a box of even width still ends exactly on its edges. In the example above, step 1 moves the
  // sides 20 * 1 / 7 = 2 columns out, to 19 and 23.
  for (int step = 1; step < steps; ++step) {
    int l = centreColumn - (centreColumn - left) * step / steps;
    int r = centreColumn + (right - centreColumn) * step / steps;
    int t = centreRow - (centreRow - top) * step / steps;
    int b = centreRow + (bottom - centreRow) * step / steps;
    DrawFrame(l, t, r, b, style, frameAttr, fillAttr, true);
    platform::CurrentMachine().Delay(kExplodeStepMs);
  }
}

}  // namespace

FrameChars FrameSet(uint8_t style) {
  uint8_t set = style & framestyle::kSetMask;
  // Unknown sets draw as single lines here, while VerticalFrameChar gives 255 for them.
  if (set > 5) set = 1;
  switch (set) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    case 2: return {201, 205, 187, 186, 200, 188, 205, 205};
    case 3: return {219, 223, 219, 219, 219, 219, 223, 220};
    case 4: return {214, 196, 183, 186, 211, 189, 196, 196};
    case 5: return {213, 205, 184, 179, 212, 190, 205, 205};
    default: return {218, 196, 191, 179, 192, 217, 196, 196};
  }
}

uint8_t VerticalFrameChar(uint8_t set) {
  switch (set & framestyle::kSetMask) {
    case 0: return ' ';
    case 1:
    case 5: return 179;
    case 2:
    case 4: return 186;
    case 3: return 219;
    default: return 255;
  }
}

void DrawBox(int left, int top, int right, int bottom, uint8_t style, std::string_view title, uint8_t frameAttr,
             uint8_t fillAttr, bool clearInterior) {
  // Window coordinates count from 1, so column 1 of a window whose left edge is 10 becomes 1 + 10
  // - 1 = 10.
  if (State().windowRelative) {
    const TextWindow& w = CurrentTextWindow();
    left += w.left - 1;
    right += w.left - 1;
    top += w.top - 1;
    bottom += w.top - 1;
  }
  // Corners may be given in either order; the code below relies on left <= right and top <=
  // bottom.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (style & framestyle::kExplode) {
    Explode(left, top, right, bottom, style, frameAttr, fillAttr);
    clearInterior = true;
  }
  DrawFrame(left, top, right, bottom, style, frameAttr, fillAttr, clearInterior);
  int width = right - left + 1;
  // The title keeps clear of both corners, so a box of width 2 or less shows none.
  if (!title.empty() && width > 2) {
    std::string_view shown = title.substr(0, std::min<size_t>(title.size(), static_cast<size_t>(width - 2)));
    // An odd blank left over goes to the right: width 20 and a title of 5 give start = left + 7,
    // with 7 cells before the title and 8 after.
    int start = left + (width - static_cast<int>(shown.size())) / 2;
    platform::VideoMemory& video = Video();
    for (size_t i = 0; i < shown.size(); ++i)
      video.Put(top, start + static_cast<int>(i), {static_cast<uint8_t>(shown[i]), frameAttr});
  }
  if (style & framestyle::kShadow) DrawShadow(left, top, right, bottom);
}

void DrawShadow(int left, int top, int right, int bottom) {
  platform::VideoMemory& video = Video();
  // Clipped at the bottom and right of the screen; a box that touches the right edge leaves the
  // column loop below with nothing to do.
  int lastRow = std::min(bottom + 1, video.Rows());
  int lastColumn = std::min(right + 2, platform::kScreenColumns);
  // Only attributes change, so the text under the shadow stays readable. A box over columns 10 to
  // 20 and rows 5 to 8 shades columns 21 and 22 in rows 6 to 9, then columns 12 to 22 of row 9.
  for (int row = top + 1; row <= lastRow; ++row)
    for (int column = right + 1; column <= lastColumn; ++column) video.PutAttr(row, column, kShadowAttr);
  if (bottom + 1 <= video.Rows())
    for (int column = left + 2; column <= lastColumn; ++column) video.PutAttr(bottom + 1, column, kShadowAttr);
}

bool& WindowRelativeMode() { return State().windowRelative; }

}  // namespace zent::toolkit
