// The parts of a string menu that are pure text and arithmetic: option words,
// items with their hot-letter marks, and where the menu goes on the screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zent::ui {

struct MenuOptions {
  std::string text;  // the menu text without its option words, trimmed at the right
  bool centerText = false;
  bool stayOn = false;
  bool heading = false;                     // " HEADING" was there
  std::optional<std::string> headingTitle;  // the title between its double quotes
};

MenuOptions TakeMenuOptions(std::string_view text);

struct MenuItems {
  std::string text;                // the menu text with the marks' brackets removed
  std::vector<std::string> items;  // the items as shown
  // Several items: the hot position of each item (0-based), or -1 without one.
  // One item: every marked letter's position in the item.
  std::vector<int> hotPositions;
  int widest = 0;  // W0: the widest item, marks counted without brackets
};

// Splits at the separator and takes the "[x]" marks (and "[[x]]", which shows
// as "[x]" with x the hot letter).
MenuItems ParseMenuItems(std::string_view text, char separator);

struct MenuPlacement {
  uint8_t column = 255, row = 255;  // 255 centres on that axis
  bool framed = true;               // frame style not 0
  int margin = 0;
  bool hasTitle = false;
  bool centerText = false;
};

struct MenuLayout {
  bool frame = false;
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;  // the frame (or the menu's edges without one)
  int textColumn = 1;                    // tc
  int firstRow = 1;                      // r0
  int barLeft = 1, barRight = 80;        // xa, xb
};

// Columns, rows and bar area of a menu of `count` items, `menuWidth` (MW)
// and `widest` (W0) columns, on a screen of `screenRows` rows (at most 50).
MenuLayout PlaceMenu(const MenuPlacement& placement, int menuWidth, int widest, int count, int screenRows);

// Column of an item of `length` characters.
int ItemColumn(const MenuPlacement& placement, const MenuLayout& layout, int length);

}  // namespace zent::ui
