// zent's main menu: entry settings, the loop over ZNMAIN's bar, the quit
// confirmation and the blanked screen.
#pragma once

namespace zent::app {

// Runs until the user confirms Quit.
void RunMainMenu();

// The help line of main-bar item n (1..7); empty for other numbers.
const char* MainBarHelpText(int item);

}  // namespace zent::app
