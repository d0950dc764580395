// String menus: a text of items separated by ";" with bracketed hot letters,
// drawn as a framed pull-down and run by the bar menu, whose results
// (MenuChoice, MenuLetter, MenuText, MenuKey) the caller reads.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::ui {

// Options at the end of the text: " CENTERTEXT" and " STAYON" (any case) and
// " HEADING" (upper case) with a title in double quotes for this call.
void StringMenu(std::string_view menuText);

// Top-left corner (255 centres on that axis, 0 is taken as 1), frame style
// (0: no frame) and title of the next string menus.
void SetMenuPlacement(uint8_t column, uint8_t row, uint8_t style, std::string_view title);
// Item and bar colours; all four 0 take the colours current at each call.
void SetMenuColors(uint8_t itemFg, uint8_t itemBg, uint8_t barFg, uint8_t barBg);

}  // namespace zent::ui
