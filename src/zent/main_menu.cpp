/*
 * Applies the entry settings once, then loops: each pass renews the tag window, help procedure and
 * mouse cursor, draws the screen, runs the bar and dispatches the letter it leaves. Colours,
 * titles and attributes are shared state, so an action that changes them must restore them itself
 * unless the loop does. The loop ends when the quit flag is set, which happens here only on a
 * confirmed Yes.
 */
#include "zent/main_menu.h"

#include <string>

#include "config/config_file.h"
#include "filelist/list_window.h"
#include "platform/machine/machine.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "toolkit/frames.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "ui/bar_menu.h"
#include "ui/clock.h"
#include "ui/message_dialog.h"
#include "ui/screen_library.h"
#include "ui/string_menu.h"
#include "zent/combine.h"
#include "zent/output_forms.h"
#include "zent/print_files.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"
#include "zent/tools_menu.h"

namespace zent::app {
namespace {

constexpr uint8_t kPromptAttr = 0x70;
// The tag list of Select Files: double sides, shaded, a shadow.
constexpr uint8_t kTagWindowStyle = toolkit::framestyle::Style(
    toolkit::framestyle::kDoubleSides, toolkit::framestyle::kShadeLight | toolkit::framestyle::kShadow);
constexpr uint8_t kFieldAttr = 0x0F;

void MainBarHelp() {
  const char* text = MainBarHelpText(ui::MenuChoice());
  // An item number without a text leaves the help line as it was.
  if (*text != '\0') WriteHelpLine(text);
}

void SetMouseCursor() { toolkit::SetMouseTextCursor(18, 0x1E); }

void EnterMainMenu() {
  ui::CursorOff();
  filelist::ListArrowExit() = true;
  if (!ui::isColorDisplay()) toolkit::SetMonochromeMapping(true);
  toolkit::SetPromptAttr(kPromptAttr);
  toolkit::SetFieldAttr(kFieldAttr);
  ui::SetClockColor(14, 1);
  ui::SetDialogColors(11, 1, 15, 1);
  ui::SetMenuColors(0, 7, 15, 5);
  ui::SetButtonColors(0, 3, 15, 4);
  // CopyOne writes this text for each blank line it adds, so those lines hold 39 spaces.
  Run().blankText = std::string(39, ' ');
  filelist::SetTagColors(0, 7, 15, 5);
  filelist::SetPickColors(0, 7, 15, 5);
  ui::MenuHelpProc() = MainBarHelp;
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Information ");
  SetMouseCursor();
  ui::SelectClock(1);
  ui::SetClockOptions("HH:MM:SS AMPM TOD");
  ui::SetClockPosition(68, 1);
  toolkit::SetBellOnFull(true);
  toolkit::SetEscEndsRead(true);
  ui::MenuIdleSeconds() = 180;
  RunState& run = Run();
  run.helpRow = 24;
  run.mask = "*.*";
  run.taggedCount = 0;
  run.taggedCountText = "0";
  run.currentIndex = 0;
  run.addBlankLines = false;
  run.addFormFeed = false;
  // Runs last, so the defaults above cannot overwrite what it sets.
  config::LoadConfig();
}

void QuitConfirmation() {
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Quit Confirmation ");
  uint8_t answer = ui::MessageDialog("Are you sure you want to Quit?", "BUTTONS= No.. Yes! Maybe..");
  // Any other answer keeps the program running.
  if (answer == 'Y') {
    Run().quit = true;
  } else {
    ui::SetDialogTitle(8, ui::boxstyle::kPlain, " Information ");
  }
}

// Stops the clock first, so that it does not draw on the black screen. The picture is not restored
// here; the main loop redraws it on its next pass.
void BlankScreen() {
  toolkit::SetPromptAttr(0);
  toolkit::SetFieldAttr(0);
  ui::StopClock();
  // Covers screens with more than 25 rows as well.
  int rows = std::max(25, platform::CurrentMachine().Video().Rows());
  toolkit::DrawBox(1, 1, 80, rows, toolkit::framestyle::kExplode, "", 0x00, 0x00);
  toolkit::WaitForKey();
  // Drops further typed keys, so that waking the screen does not also work the menu.
  toolkit::FlushKeyboard();
  toolkit::SetPromptAttr(kPromptAttr);
  toolkit::SetFieldAttr(kFieldAttr);
  ui::StartClock();
}

void Dispatch(char letter) {
  switch (letter) {
    case 'M': SetMask(); break;
    case 'O': SetOutputFileName(); break;
    case 'S': Combine(); break;
    case 'T': ToolsMenu(); break;
    case 'P': OptionsBox(); break;
    case 'R': PrintFiles(); break;
    case 'Q':
      QuitConfirmation();
      // After a refused quit the bar opens on Print instead of Quit.
      ui::MenuStartItem() = mainbar::kPrint;
      break;
    case ' ': BlankScreen(); break;
    default: ErrorBeep(); break;
  }
}

}  // namespace

// Never returns null; MainBarHelp reads the first character without a check.
const char* MainBarHelpText(int item) {
  switch (item) {
    case 1: return "Set MASK *.*/*.TXT/A???.* etc. to be displayed in lists.  Default: *.*.";
    case 2: return "Supply a name for the Output File, to contain all Combined Files";
    case 3: return "TAG files to combine from scrolling picklist, then Combine...";
    case 4: return "C/Dir,Delete BAK files,File Manager,DOS Shell, Run user defined programs";
    case 5: return "Set certain options for the combining operation, form feeds, blank lines";
    case 6: return "Select one or multiple files to send to the printer";
    case 7: return "Exit the ZENT, return to DOS.";
    default: return "";
  }
}

void RunMainMenu() {
  EnterMainMenu();
  while (!Run().quit) {
    filelist::SetTagWindow(20, 4, 50, 21, kTagWindowStyle, " Tag Files ");
    ui::MenuHelpProc() = MainBarHelp;
    SetMouseCursor();
    // The screen goes up before the status and the clock, which it would otherwise cover.
    ui::PopLibMem(ui::ZentLibrary(), "ZNMAIN");
    ShowStatus();
    ui::StartClock();
    ui::BarMenu(1, 2, 76, 2, 15, 5);
    // The letter is passed by value, so menus opened by the action cannot change which case runs.
    Dispatch(ui::MenuLetter());
  }
  ui::StopClock();
}

}  // namespace zent::app
