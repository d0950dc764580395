/*
 * Turns a menu text into options, items and screen coordinates without drawing anything. The text
 * left after the option words is what gets split into items; their count and widest width go into
 * the placement, and the finished layout gives each item its column. No state is kept between
 * calls.
 */
#include "ui/string_menu_layout.h"

#include <algorithm>

#include "runtime/cp437_case.h"
#include "runtime/text.h"

namespace zent::ui {

namespace {

constexpr int kScreenWidth = 80;
constexpr std::string_view kCenterOption = " CENTERTEXT";
constexpr std::string_view kStayOption = " STAYON";
constexpr std::string_view kHeadingOption = " HEADING";

// Deletes the first occurrence of an option word (any case) and the blanks it
// leaves at the end.
bool TakeWord(std::string& text, std::string_view word) {
  // The offset comes from the upper-cased copy but is used on the original, so upper-casing must
  // keep the length, and `word` must itself be upper case.
  size_t at = runtime::UpperCase(text).find(word);
  if (at == std::string::npos) return false;
  text.erase(at, word.size());
  text = runtime::TrimRight(text);
  return true;
}

// A "[" with a "]" two characters further on.
bool IsMarkAt(std::string_view text, size_t i) { return text[i] == '[' && i + 2 < text.size() && text[i + 2] == ']'; }

// The text without the brackets of its marks; `marked` gets the shown
// position of every marked letter.
std::string RemoveMarks(std::string_view text, std::vector<int>* marked) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    if (IsMarkAt(text, i)) {
      // Taken before the letter is added, so it counts shown characters: "a[b]c[d]" gives "abcd"
      // with 1 and 3.
      if (marked) marked->push_back(static_cast<int>(shown.size()));
      shown += text[i + 1];
      i += 3;
    } else {
      shown += text[i++];
    }
  }
  return shown;
}

std::vector<std::string> SplitItems(std::string_view text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // An empty piece is an item too, so the list is never empty: "A;;B" gives three items and ""
    // gives one.
    items.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return items;
}

}  // namespace

MenuOptions TakeMenuOptions(std::string_view text) {
  MenuOptions options;
  std::string s = runtime::TrimRight(text);
  options.centerText = TakeWord(s, kCenterOption);
  options.stayOn = TakeWord(s, kStayOption);
  size_t at = s.find(kHeadingOption);
  if (at != std::string::npos) {
    options.heading = true;
    std::string before = s.substr(0, at);
    std::string rest = s.substr(at + kHeadingOption.size());
    size_t open = rest.find('"');
    // At least one character must stand between the word and the quote. `A;B HEADING "Top"` gives
    // the title Top and leaves "A;B".
    if (open != std::string::npos && open >= 1) {
      rest.erase(0, open + 1);
      size_t close = rest.find('"');
      if (close != std::string::npos) {
        options.headingTitle = rest.substr(0, close);
        rest.erase(0, close + 1);
      }
    }
    s = before + rest;
  }
  options.text = s;
  return options;
}

MenuItems ParseMenuItems(std::string_view text, char separator) {
  MenuItems menu;
  std::vector<std::string> raw = SplitItems(text, separator);
  if (raw.size() == 1) {
    menu.items.push_back(runtime::TrimRight(RemoveMarks(raw[0], &menu.hotPositions)));
    menu.widest = static_cast<int>(menu.items[0].size());
  } else {
    for (const std::string& item : raw) {
      int width = static_cast<int>(item.size());
      int hot = -1;
      // Only the first "[" and first "]" count here: "[F]ile" has width 6 - 2 = 4 and hot position
      // 0.
      size_t open = item.find('['), close = item.find(']');
      if (open != std::string::npos && close == open + 2) {
        width -= 2;
        hot = static_cast<int>(open);
      }
      // The test above misses a doubled mark, whose first brackets are three apart. "[[x]] Go"
      // shows as "[x] Go": width 8 - 2 = 6, hot position 1.
      size_t twice = item.find("[[");
      if (twice != std::string::npos && twice + 5 <= item.size() && item.compare(twice + 3, 2, "]]") == 0) {
        width -= 2;
        hot = static_cast<int>(twice) + 1;
      }
      menu.widest = std::max(menu.widest, width);
      menu.hotPositions.push_back(hot);
      menu.items.push_back(RemoveMarks(item, nullptr));
    }
    menu.items.back() = runtime::TrimRight(menu.items.back());
  }
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (i > 0) menu.text += separator;
    menu.text += menu.items[i];
  }
  return menu;
}

MenuLayout PlaceMenu(const MenuPlacement& placement, int menuWidth, int widest, int count, int screenRows) {
  MenuLayout layout;
  const int margin = placement.margin;
  layout.frame = placement.framed;
  int tc = (kScreenWidth - menuWidth) / 2 + 1;
  bool fullWidth = tc == 1;
  if (fullWidth) {
    // 79 or 80 columns wide: no frame, and the whole screen width serves.
    layout.frame = false;
    layout.x1 = 1;
    layout.x2 = kScreenWidth;
  } else if (placement.column == 255) {
    // A frame adds a border and a blank on each side, plus the margin. Width 20 without margin
    // gives tc 31 and a frame from 29 to 52; for an odd width the mirrored right edge is one
    // column too far and is pulled in.
    if (!layout.frame) layout.x1 = tc;
    else layout.x1 = tc > margin + 3 ? tc - (margin + 2) : 1;
    layout.x2 = kScreenWidth - layout.x1 + 1;
    if (menuWidth % 2 == 1) --layout.x2;
  } else {
    layout.x1 = placement.column;
    layout.x2 = layout.frame ? placement.column + menuWidth + 2 * margin + 3 : layout.x1 + menuWidth - 1;
    // Past the right edge the menu moves left at full width: framed, 20 wide, no margin, column 70
    // becomes 57 to 80.
    if (layout.x2 > kScreenWidth) {
      layout.x2 = kScreenWidth;
      layout.x1 = layout.frame ? kScreenWidth - 3 - 2 * margin - menuWidth : kScreenWidth - menuWidth + 1;
    }
    tc = layout.frame ? layout.x1 + 2 + margin : layout.x1;
  }
  layout.textColumn = tc;

  // A frame needs two more rows: on 25 rows, 23 items still fit in one, 24 do not.
  if (count >= screenRows - 1) {
    // As many items as rows: no frame, items from the top row down.
    layout.frame = false;
    layout.y1 = 1;
    layout.y2 = screenRows;
    layout.firstRow = 1;
  } else {
    // A title costs a row only without a frame. Eight framed items on 25 rows, centred, give
    // height 10, rows 7 to 16 and the first item on row 8.
    int height = layout.frame ? count + 2 : (placement.hasTitle ? count + 1 : count);
    layout.y1 = placement.row == 255 ? (screenRows - height) / 2 : placement.row;
    layout.y2 = layout.y1 + height - 1;
    if (layout.y2 > screenRows) {
      layout.y2 = screenRows;
      layout.y1 = layout.y2 - height + 1;
    }
    // A centred menu as tall as the screen would start on row 0.
    if (layout.y1 < 1) {
      layout.y1 = 1;
      layout.y2 = height;
    }
    layout.firstRow = !layout.frame && !placement.hasTitle ? layout.y1 : layout.y1 + 1;
  }

  if (fullWidth) {
    layout.barLeft = 1;
    layout.barRight = kScreenWidth;
    return layout;
  }
  if (placement.centerText) {
    if (placement.column == 255)
      layout.barLeft = layout.frame ? (kScreenWidth - widest) / 2 : (kScreenWidth - widest) / 2 + 1;
    else layout.barLeft = layout.frame ? layout.x1 + margin + 1 : layout.x1;
  } else {
    layout.barLeft = layout.frame ? std::max(1, tc - 1) : tc;
  }
  // Within a frame the bar also covers one blank on each side of the widest item: barLeft 30 and
  // widest 20 end at 51.
  layout.barRight = std::min(kScreenWidth, layout.frame ? layout.barLeft + widest + 1 : layout.barLeft + widest - 1);
  return layout;
}

int ItemColumn(const MenuPlacement& placement, const MenuLayout& layout, int length) {
  if (!placement.centerText) return layout.textColumn;
  if (placement.column == 255) return (kScreenWidth - length) / 2 + 1;
  // With a frame from 10 to 33 and no margin, 20 characters start at 12. A length of 21 computes
  // 11, the bar's left blank, and is moved to 12.
  int column = layout.x1 + (layout.x2 - layout.x1 - 1 - length) / 2 + 1;
  if (layout.frame && column == layout.x1 + placement.margin + 1) ++column;
  return column;
}

}  // namespace zent::ui
