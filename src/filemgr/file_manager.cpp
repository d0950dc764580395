// The file manager: its screen, the bar menu on row 24 with F1 (help screen)
// and F5 (mask back to all files), the help line and action name of the
// highlighted item, and the dispatch of the chosen item.
#include "filemgr/file_manager.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "filelist/file_lists.h"
#include "filemgr/file_manager_items.h"
#include "filemgr/file_manager_state.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "toolkit/colors.h"
#include "toolkit/data_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/scoped_state.h"
#include "ui/bar_menu.h"
#include "ui/message_dialog.h"
#include "ui/picture.h"
#include "ui/pictures.h"

namespace zent::filemgr {
namespace {

struct MenuItemText {
  const char* help;
  size_t helpWidth;
  const char* name;
  size_t nameWidth;
};

// Blank-padded so that a shorter text covers a longer one.
constexpr MenuItemText kItemTexts[] = {
    {"Set the file extension, or filename mask to display in lists, wildcards Ok!", 76, "Set File Mask", 18},
    {"Display scrolling list of files, in current directory", 76, "List Files", 20},
    {"Copy file(s) to destination, you will be asked for destination", 76, "Copy Files", 18},
    {"Copy file(s) then Delete, specify destination", 76, "Move Files", 18},
    {"Rename file(s), prompts for each new name", 76, "Rename Files", 19},
    {"Delete file(s), erases the specified file(s), can Confirm or let run", 77, "Delete Files", 19},
    {"Exit File Manager", 76, "Exit Manager", 17},
};

void HighlightHelp() {
  int item = ui::MenuChoice();
  if (item < 1 || item > static_cast<int>(std::size(kItemTexts))) return;
  const MenuItemText& text = kItemTexts[item - 1];
  WriteHelp(text.help, text.helpWidth);
  FmState().actionName = runtime::PadRight(text.name, text.nameWidth);
  RefreshStatus();
}

// The help screen over the whole screen until a key; that key and any others
// waiting are swallowed.
void ShowHelpScreen() {
  toolkit::PushedWindow saved(1, 1, 80, 25);
  ui::ShowPicture(ui::FileManagerHelpPicture());
  toolkit::WaitForKey();
  toolkit::FlushKeyboard();
}

void ExitKey(uint8_t scan) {
  if (scan == platform::scan::kF1) {
    ShowHelpScreen();
  } else if (scan == platform::scan::kF5) {
    FmState().fmMask = runtime::PadRight("*.*", 12);
    RefreshStatus();
  }
}

const std::vector<uint8_t> kExitKeys = {platform::scan::kF1, platform::scan::kF5};

}  // namespace

void FileManager() {
  toolkit::SetBellOnFull(true);
  toolkit::SetEscEndsRead(true);
  filelist::SetTagColors(0, 7, 15, 5);
  filelist::SetPickColors(0, 7, 15, 5);
  filelist::SetTagWindow(20, 5, 50, 21, kListFrameStyle, " Tag File(s) ");
  ui::SetDialogTitle(10, ui::boxstyle::kInformation, "Information");
  ui::SetDialogColors(11, 1, 15, 1);
  FmState() = FileManagerState{};
  toolkit::SetColors(0, 7, 7, 0);
  ui::MenuStartItem() = 1;

  char letter = ' ';
  do {
    ui::SetMenuExitKeys(kExitKeys, ExitKey);
    ui::ShowPicture(ui::FileManagerScreenPicture());
    RefreshStatus();
    ui::MenuHelpProc() = HighlightHelp;
    ui::BarMenu(2, 24, 63, 24, 15, 5);
    letter = ui::MenuLetter();
    switch (letter) {
      case 'S': SetFileMaskItem(); break;
      case 'L': ListFilesItem(); break;
      case 'C': CopyItem(); break;
      case 'M': MoveItem(); break;
      case 'R': RenameItem(); break;
      case 'D': DeleteItem(); break;
      default: break;
    }
  } while (letter != 'Q');

  ui::SetMenuExitKeys(kExitKeys, nullptr);
  DropProgressNote();
}

}  // namespace zent::filemgr
