// StringMenu: draws the items of a menu text with their hot letters in their
// own colour and hands the painted area to the bar menu.
#include "ui/string_menu.h"

#include <algorithm>

#include "platform/machine.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/fatal_error.h"
#include "toolkit/frames.h"
#include "toolkit/window_stack.h"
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
  DialogSettings& settings = Dialog();
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  const int screenRows = std::min(video.Rows(), kMaxMenuRows);

  MenuOptions options = TakeMenuOptions(menuText);
  // A " HEADING" title holds for this call only.
  const runtime::Text<80> savedTitle = settings.menuTitle;
  if (options.headingTitle) settings.menuTitle = *options.headingTitle;
  auto restoreTitle = [&] {
    if (options.heading) settings.menuTitle = savedTitle;
  };

  if (options.text.empty()) {
    restoreTitle();
    ClearMenuResults();
    return;
  }
  const int count = 1 + static_cast<int>(std::count(options.text.begin(), options.text.end(), settings.itemSeparator));
  if (count > screenRows) {
    restoreTitle();
    MenuMisuse("Menu string has too many choices.  (Max allowed = " + runtime::IntToStr(screenRows) + ") " +
               options.text);
  }
  MenuItems items = ParseMenuItems(options.text, settings.itemSeparator);
  const int menuWidth = std::max(items.widest, static_cast<int>(settings.menuTitle.size()));
  if (menuWidth > kScreenWidth - 2 * settings.menuMargin) {
    restoreTitle();
    MenuMisuse("Menu too wide for screen: " + items.text);
  }

  MenuPlacement placement;
  placement.column = settings.menuColumn;
  placement.row = settings.menuRow;
  placement.framed = settings.menuFrameStyle != 0;
  placement.margin = settings.menuMargin;
  placement.hasTitle = !settings.menuTitle.empty();
  placement.centerText = options.centerText;
  const MenuLayout layout = PlaceMenu(placement, menuWidth, items.widest, count, screenRows);

  // The caller's output state, and the screen under the menu with its shadow.
  const toolkit::TextWindow callerWindow = toolkit::CurrentTextWindow();
  const int callerRow = video.cursorRow, callerColumn = video.cursorColumn;
  const uint16_t callerShape = toolkit::GetCursorShape();
  toolkit::SetTextWindow(1, 1, kScreenWidth, video.Rows());
  const bool saveScreen = !settings.keepMenuScreen;
  if (saveScreen)
    toolkit::PushWindow(layout.x1, layout.y1, std::min(layout.x2 + 2, kScreenWidth),
                        std::min(layout.y2 + 1, screenRows));

  const uint8_t hotAttr = HotLetterAttr(settings);
  const bool ownColors =
      settings.menuItemFg != 0 || settings.menuItemBg != 0 || settings.menuBarFg != 0 || settings.menuBarBg != 0;
  if (ownColors) {
    toolkit::PushColors();
    toolkit::SetColors(settings.menuItemFg, settings.menuItemBg, settings.menuBarFg, settings.menuBarBg);
  }
  const uint8_t itemAttr = toolkit::CurrentColors().normal;
  const uint8_t barAttr = toolkit::CurrentColors().highlight;
  const uint8_t barFg = ownColors ? settings.menuBarFg : platform::Foreground(barAttr);
  const uint8_t barBg = ownColors ? settings.menuBarBg : platform::Background(barAttr);

  const bool callerRelative = toolkit::WindowRelativeMode();
  toolkit::WindowRelativeMode() = false;
  if (layout.frame)
    toolkit::DrawBox(layout.x1, layout.y1, layout.x2, layout.y2, settings.menuFrameStyle, settings.menuTitle.view(),
                     itemAttr, itemAttr);

  const bool oneItem = items.items.size() == 1;
  for (size_t j = 0; j < items.items.size(); ++j) {
    const std::string& item = items.items[j];
    const int row = layout.firstRow + static_cast<int>(j);
    const int column = ItemColumn(placement, layout, static_cast<int>(item.size()));
    for (size_t i = 0; i < item.size(); ++i)
      video.Put(row, column + static_cast<int>(i), {static_cast<uint8_t>(item[i]), itemAttr});
    // The bar menu finds an item's hot letter as its one differently coloured letter.
    auto paintHot = [&](int at) {
      if (at >= 0 && at < static_cast<int>(item.size()))
        video.Put(row, column + at, {static_cast<uint8_t>(item[static_cast<size_t>(at)]), hotAttr});
    };
    if (oneItem)
      for (int at : items.hotPositions) paintHot(at);
    else
      paintHot(items.hotPositions[j]);
  }

  const int lastRow = layout.firstRow + (oneItem ? 0 : count - 1);
  BarMenu(layout.barLeft, layout.firstRow, layout.barRight, lastRow, barFg, barBg);

  toolkit::WindowRelativeMode() = callerRelative;
  if (ownColors) toolkit::PopColors();
  restoreTitle();
  if (saveScreen && !options.stayOn) toolkit::PopWindow();
  toolkit::SetTextWindow(callerWindow.left, callerWindow.top, callerWindow.right, callerWindow.bottom);
  video.cursorRow = callerRow;
  video.cursorColumn = callerColumn;
  toolkit::SetCursorShape(callerShape);
}

}  // namespace zent::ui
