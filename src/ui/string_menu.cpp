// StringMenu: draws the items of a menu text with their hot letters in their
// own colour and hands the painted area to the bar menu.
#include "ui/string_menu.h"

#include <algorithm>
#include <optional>

#include "platform/machine/machine.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/fatal_error.h"
#include "toolkit/frames.h"
#include "toolkit/scoped_state.h"
#include "ui/bar_menu.h"
#include "ui/dialog_settings.h"
#include "ui/string_menu_layout.h"

namespace zent::ui {

namespace {

constexpr int kMaxMenuRows = 50;
constexpr int kScreenWidth = 80;
constexpr std::string_view kMenuPlace = " [(Menu) DIALOG]";
constexpr uint8_t kWhiteOnBlack = 0x0F;

// The hot letters' colour: as set, else the field-highlight colour, else white on black.
uint8_t HotLetterAttr(const DialogSettings& settings) {
  if (settings.hotLetterFg != 0 || settings.hotLetterBg != 0)
    return DialogAttr(settings.hotLetterFg, settings.hotLetterBg);
  uint8_t field = toolkit::FieldHighlightColor();
  return field != 0 ? field : kWhiteOnBlack;
}

[[noreturn]] void MenuMisuse(const std::string& message) {
  ClearMenuResults();
  toolkit::FatalError(toolkit::fatal::kInvalidParameter, message + std::string(kMenuPlace));
}

// The items of the menu text, their count and the menu's width.
struct CheckedMenu {
  MenuItems items;
  int count = 0;
  int width = 0;
};

// A menu with more items than screen rows, or wider than the screen, is a
// programming error (fatal).
CheckedMenu CheckMenu(const MenuOptions& options, const DialogSettings& settings, size_t titleLength, int screenRows) {
  CheckedMenu menu;
  menu.count = 1 + static_cast<int>(std::count(options.text.begin(), options.text.end(), settings.itemSeparator));
  if (menu.count > screenRows)
    MenuMisuse("Menu string has too many choices.  (Max allowed = " + runtime::IntToStr(screenRows) + ") " +
               options.text);
  menu.items = ParseMenuItems(options.text, settings.itemSeparator);
  menu.width = std::max(menu.items.widest, static_cast<int>(titleLength));
  if (menu.width > kScreenWidth - 2 * settings.menuMargin) MenuMisuse("Menu too wide for screen: " + menu.items.text);
  return menu;
}

MenuPlacement PlacementOf(const DialogSettings& settings, const MenuOptions& options, bool hasTitle) {
  MenuPlacement placement;
  placement.column = settings.menuColumn;
  placement.row = settings.menuRow;
  placement.framed = settings.menuFrameStyle != 0;
  placement.margin = settings.menuMargin;
  placement.hasTitle = hasTitle;
  placement.centerText = options.centerText;
  return placement;
}

// The caller's text window, cursor position and cursor shape, put back at the end.
struct CallerCursor {
  toolkit::TextWindow window = toolkit::CurrentTextWindow();
  int row = platform::CurrentMachine().Video().cursorRow;
  int column = platform::CurrentMachine().Video().cursorColumn;
  uint16_t shape = toolkit::GetCursorShape();

  void Restore() const {
    toolkit::SetTextWindow(window.left, window.top, window.right, window.bottom);
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    video.cursorRow = row;
    video.cursorColumn = column;
    toolkit::SetCursorShape(shape);
  }
};

// Item and bar colours: the menu's own when any is set, else the current pair.
struct MenuColors {
  uint8_t item = 0;
  uint8_t barFg = 0, barBg = 0;
};

MenuColors SelectMenuColors(const DialogSettings& settings, bool ownColors) {
  if (ownColors) toolkit::SetColors(settings.menuItemFg, settings.menuItemBg, settings.menuBarFg, settings.menuBarBg);
  const uint8_t barAttr = toolkit::CurrentColors().highlight;
  MenuColors colors;
  colors.item = toolkit::CurrentColors().normal;
  colors.barFg = ownColors ? settings.menuBarFg : platform::Foreground(barAttr);
  colors.barBg = ownColors ? settings.menuBarBg : platform::Background(barAttr);
  return colors;
}

// Writes the items, each hot letter in its own colour: the bar menu finds an
// item's hot letter as its one differently coloured letter.
void PaintItems(const MenuItems& items, const MenuPlacement& placement, const MenuLayout& layout, uint8_t itemAttr,
                uint8_t hotAttr) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  const bool oneItem = items.items.size() == 1;
  for (size_t j = 0; j < items.items.size(); ++j) {
    const std::string& item = items.items[j];
    const int row = layout.firstRow + static_cast<int>(j);
    const int column = ItemColumn(placement, layout, static_cast<int>(item.size()));
    for (size_t i = 0; i < item.size(); ++i)
      video.Put(row, column + static_cast<int>(i), {static_cast<uint8_t>(item[i]), itemAttr});
    auto paintHot = [&](int at) {
      if (at >= 0 && at < static_cast<int>(item.size()))
        video.Put(row, column + at, {static_cast<uint8_t>(item[static_cast<size_t>(at)]), hotAttr});
    };
    if (oneItem)
      for (int at : items.hotPositions) paintHot(at);
    else paintHot(items.hotPositions[j]);
  }
}

}  // namespace

void SetMenuPlacement(uint8_t column, uint8_t row, uint8_t style, std::string_view title) {
  DialogSettings& settings = Dialog();
  settings.menuColumn = column == 0 ? 1 : column;
  settings.menuRow = row == 0 ? 1 : row;
  settings.menuFrameStyle = style;
  settings.menuTitle = title;
}

void SetMenuColors(uint8_t itemFg, uint8_t itemBg, uint8_t barFg, uint8_t barBg) {
  DialogSettings& settings = Dialog();
  settings.menuItemFg = itemFg;
  settings.menuItemBg = itemBg;
  settings.menuBarFg = barFg;
  settings.menuBarBg = barBg;
}

void StringMenu(std::string_view menuText) {
  const DialogSettings& settings = Dialog();
  const int screenRows = std::min(platform::CurrentMachine().Video().Rows(), kMaxMenuRows);
  const MenuOptions options = TakeMenuOptions(menuText);
  if (options.text.empty()) {
    ClearMenuResults();
    return;
  }
  // A " HEADING" title holds for this call only.
  const runtime::Text<80> title = options.headingTitle ? runtime::Text<80>(*options.headingTitle) : settings.menuTitle;
  const CheckedMenu menu = CheckMenu(options, settings, title.size(), screenRows);
  const MenuItems& items = menu.items;
  const MenuPlacement placement = PlacementOf(settings, options, !title.empty());
  const MenuLayout layout = PlaceMenu(placement, menu.width, items.widest, menu.count, screenRows);

  // The screen under the menu is saved with its shadow, unless the settings
  // keep the screen; " STAYON" leaves it saved for the caller.
  const CallerCursor caller;
  toolkit::SetTextWindow(1, 1, kScreenWidth, platform::CurrentMachine().Video().Rows());
  std::optional<toolkit::PushedWindow> saved;
  if (!settings.keepMenuScreen)
    saved.emplace(layout.x1, layout.y1, std::min(layout.x2 + 2, kScreenWidth), std::min(layout.y2 + 1, screenRows));
  if (saved && options.stayOn) saved->Keep();

  const uint8_t hotAttr = HotLetterAttr(settings);
  const bool ownColors =
      settings.menuItemFg != 0 || settings.menuItemBg != 0 || settings.menuBarFg != 0 || settings.menuBarBg != 0;
  std::optional<toolkit::PushedColors> pushedColors;
  if (ownColors) pushedColors.emplace();
  const MenuColors colors = SelectMenuColors(settings, ownColors);

  {
    toolkit::ScreenCoordinates screenCoordinates;
    if (layout.frame)
      toolkit::DrawBox(layout.x1, layout.y1, layout.x2, layout.y2, settings.menuFrameStyle, title.view(), colors.item,
                       colors.item);
    PaintItems(items, placement, layout, colors.item, hotAttr);
    const int lastRow = layout.firstRow + (items.items.size() == 1 ? 0 : menu.count - 1);
    BarMenu(layout.barLeft, layout.firstRow, layout.barRight, lastRow, colors.barFg, colors.barBg);
  }
  pushedColors.reset();
  saved.reset();
  caller.Restore();
}

}  // namespace zent::ui
