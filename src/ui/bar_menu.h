// The bar menu: a highlight bar over items already painted on the screen; the
// items and their hot letters are found from the cells' characters and colours.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zent::ui {

// Command codes of MenuKey.
namespace menukey {
constexpr int kRight = 4, kLeft = 19, kDown = 24, kUp = 5, kPgUp = 18, kPgDn = 3, kHome = 1, kEnd = 26,
              kEnter = 13, kEsc = 27;
}

// Bar-menu settings and results (one set per program run).
int& MenuStartItem();
std::function<void()>& MenuHelpProc();
int& MenuIdleSeconds();
bool& MenuEscAllowed();
bool& MenuSideExits();
int MenuChoice();
char MenuLetter();
const std::string& MenuText();
int MenuKey();

// Exit keys: extended-key scan codes that call a procedure while the menu goes on.
void SetMenuExitKeys(std::vector<uint8_t> scanCodes, std::function<void(uint8_t scan)> proc);

// Runs the menu over the painted rectangle (top == bottom: horizontal).
void BarMenu(int left, int top, int right, int bottom, uint8_t barFg, uint8_t barBg);

}  // namespace zent::ui
