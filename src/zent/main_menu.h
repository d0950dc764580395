// zent's main menu: entry settings, the loop over ZNMAIN's bar, the quit
// confirmation and the blanked screen.
#pragma once

namespace zent::app {

// The main bar's items as MenuStartItem counts them; an item past the last
// opens the bar on its last item, Quit.
namespace mainbar {
constexpr int kSetMask = 1, kOutputFile = 2, kSelectFiles = 3, kTools = 4, kOptions = 5, kPrint = 6, kQuit = 7;
constexpr int kPastTheLast = 8;
}  // namespace mainbar

// Runs until the user confirms Quit.
void RunMainMenu();

// The help line of main-bar item n (1..7); empty for other numbers.
const char* MainBarHelpText(int item);

}  // namespace zent::app
