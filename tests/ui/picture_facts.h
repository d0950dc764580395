// Facts about a painted picture, each a place on the screen and what a user
// sees there: a text and its colour, a frame's corners and edge colours, a
// rectangle filled with one glyph. Texts are UTF-8 with ⍽ for CP437 255.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "support/scripted_run.h"

namespace zent::testing {

constexpr int kAnyColor = -1;

struct TextAt {
  int row;
  int column;
  std::string_view text;
  int attr = kAnyColor;  // the attribute of every cell of the text
};
void ExpectTexts(ScriptedRun& run, const std::vector<TextAt>& facts);

// The frame around rows top..bottom, columns left..right: `corners` holds the
// four corner glyphs in the order top-left, top-right, bottom-left,
// bottom-right; the cells next to the top-left corner on the top and left
// edges are `lightAttr`, those next to the bottom-right corner on the bottom
// and right edges `darkAttr`.
struct Frame {
  int top, left, bottom, right;
  std::string_view corners;
  uint8_t lightAttr, darkAttr;
};
void ExpectFrame(ScriptedRun& run, const Frame& frame);

// Every cell of the rectangle is `glyph` in `attr`.
void ExpectFilled(ScriptedRun& run, int top, int left, int bottom, int right, std::string_view glyph, uint8_t attr);

}  // namespace zent::testing
