// Finding a bar menu's items and hot letters on the painted screen, by the
// cells' characters and colours.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/video_memory.h"

namespace zent::ui {

constexpr int kMaxMenuItems = 24;

struct MenuItem {
  int row = 0;
  int firstColumn = 0, lastColumn = 0;        // the item's text (a vertical item: the rectangle's row)
  int barFirstColumn = 0, barLastColumn = 0;  // the cells the highlight covers
  uint8_t letter = 0;                         // hot letter, upper case; 0 when the row has none
  std::string text;                           // horizontal: the whole item; vertical: the row's first word
};

// Characters that make up a horizontal item (CP437 255 among them, joining words).
bool IsItemChar(uint8_t ch);
// Characters that can be a hot letter.
bool IsLetterChar(uint8_t ch);
// Whether a row of a vertical menu showing this text is an item; a row of
// blanks or line-drawing characters is passed over.
bool HoldsVerticalItem(std::string_view shown);

// The items of the rectangle in screen order, at most kMaxMenuItems; top ==
// bottom gives a horizontal menu, otherwise one item per row that holds text.
std::vector<MenuItem> FindMenuItems(const platform::VideoMemory& video, int left, int top, int right, int bottom);

}  // namespace zent::ui
