// The bar menu: a highlight bar over items already painted on the screen; the
// items and their hot letters are found from the cells' characters and colours.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zent::ui {

// Command codes of MenuKey (a chosen hot letter gives the letter itself).
namespace menukey {
constexpr int kRight = 4, kLeft = 19, kDown = 24, kUp = 5, kPgUp = 18, kPgDn = 3, kHome = 1, kEnd = 26, kEnter = 13,
              kEsc = 27;
}

// Bar-menu settings (one set per program run, kept from one menu to the next).
// MenuStartItem: the item highlighted first, 1-based over the items, clamped to
// 1 ... count; a menu that ends with a choice or a side exit leaves its item there.
int& MenuStartItem();
// Called each time the bar lands on an item and after each key or mouse event,
// once the results below describe the highlighted item; empty: not called.
std::function<void()>& MenuHelpProc();
// 0: no limit; otherwise the menu ends as Esc after this many times 18 ticks without input.
int& MenuIdleSeconds();
// Esc (with the right button and the idle time-out) ends the menu [on].
bool& MenuEscAllowed();
// Left/Right end a vertical menu; Up, Down, PgUp, PgDn, Home, End a horizontal one [on].
bool& MenuSideExits();

// Results: the highlighted or chosen item's number (0 after Esc), its hot
// letter (upper case; ' ' after Esc), its text (empty after Esc) and the
// command code of the key that ended the menu.
int MenuChoice();
char MenuLetter();
const std::string& MenuText();
int MenuKey();
// Sets the results as after Esc (choice 0, letter ' ', text empty), for menus
// that end before a bar runs.
void ClearMenuResults();

// Exit keys: extended-key scan codes that call a procedure while the menu goes
// on (its mouse zones set aside meanwhile). The keys stay set for later menus;
// without a procedure they are ignored.
void SetMenuExitKeys(std::vector<uint8_t> scanCodes, std::function<void(uint8_t scan)> proc);

// Runs the menu over the painted rectangle (top == bottom: horizontal) with
// the bar in barFg on barBg; a bar colour of 0 (black on black) inverts the
// cells' attributes instead. No item in the rectangle is the toolkit's fatal
// error 254.
void BarMenu(int left, int top, int right, int bottom, uint8_t barFg, uint8_t barBg);

}  // namespace zent::ui
