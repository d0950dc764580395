#include "zent/tools_menu.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "filelist/picked_entry.h"
#include "filemgr/file_manager.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runner/swap_runner.h"
#include "runtime/exit_chain.h"
#include "runtime/text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "ui/bar_menu.h"
#include "ui/bar_menu_items.h"
#include "ui/clock.h"
#include "ui/dialog_text.h"
#include "ui/message_dialog.h"
#include "ui/string_menu.h"
#include "ui/string_menu_layout.h"
#include "zent/main_menu.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"
#include "zent/tools_programs.h"

namespace zent::app {
namespace {

constexpr size_t kToolsHelpWidth = 73;
// The Tools menu and its directory list: double sides and a shadow.
constexpr uint8_t kToolsFrameStyle =
    toolkit::framestyle::Style(toolkit::framestyle::kDoubleSides, toolkit::framestyle::kShadow);

const config::ExternalProgramEntry& Program(int i) { return config::Config().programs[static_cast<size_t>(i)]; }

// Whether the menu open now offers the configured programs: decided once as
// it opens, since the help line asks for every highlighted item.
struct ToolsMenuState {
  bool programsOffered = false;
};

bool ProgramsOffered() { return platform::Unit<ToolsMenuState>().programsOffered; }

std::string MenuTextOf() {
  std::string text = "[C]hange Current Dir  \x10;[D]elete Backups;D[o]s Shell;[F]ile Manager";
  if (ProgramsOffered())
    for (int i = 0; i < 3; ++i) text += ";" + Program(i).menuText.str();
  return text;
}

// The program behind a menu item past the fixed four, or -1. The menu passes
// over a row that shows nothing (an empty menu text), so the items are
// counted as the menu counts them: each item shows and runs its own program.
int ProgramOfItem(int item) {
  std::vector<int> owners(4, -1);  // the program of each row
  if (ProgramsOffered())
    for (int i = 0; i < 3; ++i) {
      std::string_view text = Program(i).menuText.view();
      owners.insert(owners.end(), 1 + std::count(text.begin(), text.end(), ';'), i);
    }
  std::vector<std::string> rows = ui::ParseMenuItems(MenuTextOf(), ';').items;
  int number = 0;
  for (size_t row = 0; row < rows.size() && row < owners.size(); ++row)
    if (ui::HoldsVerticalItem(rows[row]) && ++number == item) return owners[row];
  return -1;
}

void ToolsHelp() {
  int item = ui::MenuChoice();
  switch (item) {
    case 1: WriteHelpLine("Change Current Directory, Press <ESC> to finish", kToolsHelpWidth); break;
    case 2: WriteHelpLine("Erase all *.BAK files in current directory", kToolsHelpWidth); break;
    case 3: WriteHelpLine("Execute DOS command, Run any program (with search)", kToolsHelpWidth); break;
    case 4: WriteHelpLine("Run the File Manager...", kToolsHelpWidth); break;
    default:
      if (int program = ProgramOfItem(item); program >= 0)
        WriteHelpLine(Program(program).helpLine.str() + Run().blankText.str(), 0);
      break;
  }
}

void ChangeDirectoryLoop() {
  int rows = std::max(25, platform::CurrentMachine().Video().Rows());
  filelist::SetPickWindow(35, 6, 61, rows - 5, kToolsFrameStyle, "Directories");
  while (true) {
    std::string name = filelist::PickFile("*.* DIRECTORY");
    if (name.empty()) {
      ui::MenuStartItem() = mainbar::kPastTheLast;
      return;
    }
    if ((filelist::PickedEntry().attr & platform::dosattr::kDirectory) == 0) return;
    // A directory the user cannot enter gets the error box; the list stays.
    if (platform::ChangeDir(name) != platform::doserr::kOk) {
      ShowError("Changing Directory...", "Directory Access");
      continue;
    }
    WriteAt("Changed To => " + platform::GetCurrentDir() + std::string(11, ' '), 1, 1, 0x4E);
  }
}

// A backup is a file whose own host name ends in ".bak" (any case): an
// alias's extension is cut from a longer one ("report.bakery" is REPORT~1.BAK).
bool IsBackup(const std::string& hostName) {
  constexpr std::string_view kExtension = ".bak";
  if (hostName.size() <= kExtension.size()) return false;
  for (size_t i = 0; i < kExtension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(hostName[hostName.size() - kExtension.size() + i])) != kExtension[i])
      return false;
  return true;
}

// Why a backup stayed, for the note at the end.
std::string KeptBecause(uint16_t code, uint8_t attr) {
  if (code == platform::doserr::kAccessDenied && (attr & platform::dosattr::kReadOnly) != 0) return "read-only";
  if (code == platform::doserr::kAccessDenied) return "access denied";
  if (code == platform::doserr::kFileNotFound) return "gone meanwhile";
  return "DOS error " + std::to_string(code);
}

// Deletes the backups one by one; one that cannot be deleted is kept and the
// others go on, and a note at the end names what was kept and why.
void DeleteBackups() {
  constexpr size_t kNoteWidth = 76;
  constexpr size_t kNamedAtMost = 10;
  std::vector<std::string> kept;
  size_t keptCount = 0;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst("*.BAK", platform::dosattr::kArchive, rec); code == platform::doserr::kOk;
       code = platform::FindNext(rec)) {
    if (!IsBackup(rec.hostName)) continue;
    WriteAt("Deleting: " + rec.name + std::string(42, ' '), 2, Run().helpRow, toolkit::PromptColor());
    runtime::Delay(200);
    uint16_t failed = platform::DosDelete(rec.name);
    if (failed == platform::doserr::kOk) continue;
    if (++keptCount > kNamedAtMost) continue;
    std::string why = " (" + KeptBecause(failed, rec.attr) + ")";
    std::string name = platform::HostNameOf(rec.name);
    if (name.empty()) name = rec.name;
    kept.push_back(runtime::CutWithEllipsis(ui::DialogLiteral(name), kNoteWidth - why.size()) + why);
  }
  if (keptCount == 0) return;
  std::string text = "Kept " + std::to_string(keptCount) + " backup file(s) that could not be deleted:";
  for (const std::string& line : kept) text += ";" + line;
  if (keptCount > kept.size()) text += ";... and " + std::to_string(keptCount - kept.size()) + " more";
  ui::MessageDialog(text, ui::DlgMode(ui::DlgAnyKeyScroll));
}

// The screen a child gets: normal colours, no clock, cleared, a visible cursor.
void PrepareForChild() {
  toolkit::NormVideo();
  ui::StopClock();
  toolkit::ClrScr();
  ui::CursorOn();
}

void ReportAndComeBack(int16_t result) {
  switch (result) {
    case 0: break;
    case 15:
      toolkit::WriteLn("Command.Com not found");
      runtime::Delay(2000);
      break;
    case -5:
      // The swap file's own trouble (its directory named) where that was it.
      toolkit::WriteLn(runner::SwapFileProblem().empty() ? "Unable to allocate memory!" : runner::SwapFileProblem());
      runtime::Delay(2000);
      break;
    default:
      toolkit::WriteLn("Dos Error: " + std::to_string(result));
      runtime::Delay(2000);
      break;
  }
  ui::CursorOff();
  Run().quit = false;
  ui::StartClock();
}

void DosShell() {
  PrepareForChild();
  toolkit::WriteLn("\xAE ZENT - Dos Shell \xAF");
  ReportAndComeBack(runner::RunSwapped("", kSwapFileName));
}

void RunProgram(const std::string& command) {
  PrepareForChild();
  if (command == "ZENTCFG.EXE") toolkit::WriteLn("Loading the Configuration Program, one moment....");
  toolkit::GotoXY(1, Run().helpRow - 1);
  ReportAndComeBack(runner::RunSwapped(command, kSwapFileName));
  ui::MenuStartItem() = mainbar::kTools;
}

}  // namespace

void ToolsMenu() {
  platform::Unit<ToolsMenuState>().programsOffered = app::ProgramsOffered(Program(0).command.view());
  ui::MenuHelpProc() = ToolsHelp;
  ui::SetMenuPlacement(42, 3, kToolsFrameStyle, "");
  toolkit::SetFieldAttr(0x74);
  ui::MenuStartItem() = 1;
  ui::StringMenu(MenuTextOf());
  int key = ui::MenuKey();
  if (key == ui::menukey::kRight) {
    ui::MenuStartItem() = mainbar::kOptions;
    return;
  }
  if (key == ui::menukey::kLeft) {
    ui::MenuStartItem() = mainbar::kSelectFiles;
    return;
  }
  switch (ui::MenuChoice()) {
    case 0: ui::MenuStartItem() = mainbar::kTools; break;
    case 1: ChangeDirectoryLoop(); break;
    case 2:
      DeleteBackups();
      ui::MenuStartItem() = mainbar::kTools;
      ui::StuffKey(13);
      break;
    case 3: DosShell(); break;
    case 4: filemgr::FileManager(); break;
    default:
      if (int program = ProgramOfItem(ui::MenuChoice()); program >= 0) RunProgram(Program(program).command.str());
      break;
  }
}

}  // namespace zent::app
