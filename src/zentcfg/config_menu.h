// zentcfg's main screen CFGMAIN with its menu bar (External, Quit), the quit
// menu with its save choices, and the help lines of both menus.
#pragma once

namespace zent::cfg {

// Loads ZENT.CFG when it is found, then paints CFGMAIN and dispatches its
// menu for ever; the program ends from inside the quit menu.
[[noreturn]] void ConfigMenuLoop();

// Help procedures of the main bar and of the quit menu (they read MenuChoice).
void MainMenuHelp();
void QuitMenuHelp();

// The quit menu: Save (writing the file when the form was accepted) or No
// Save end the program; Esc or the idle time-out return to the caller.
void QuitMenu();

// The menu texts, the check mark (CP437 251) on the choice the bar opens on.
constexpr char kQuitMenuChanged[] = "[S]ave  \xFB;[N]o Save";
constexpr char kQuitMenuUnchanged[] = "[S]ave;[N]o Save \xFB";

}  // namespace zent::cfg
