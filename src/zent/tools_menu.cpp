#include "zent/tools_menu.h"

#include <string>

#include "config/config_file.h"
#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "filelist/picked_entry.h"
#include "filemgr/file_manager.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runner/swap_runner.h"
#include "runtime/exit_chain.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "ui/bar_menu.h"
#include "ui/clock.h"
#include "ui/string_menu.h"
#include "zent/main_menu.h"
#include "zent/run_state.h"
#include "zent/screen_helpers.h"

namespace zent::app {
namespace {

constexpr size_t kToolsHelpWidth = 73;
// The Tools menu and its directory list: double sides and a shadow.
constexpr uint8_t kToolsFrameStyle =
    toolkit::framestyle::Style(toolkit::framestyle::kDoubleSides, toolkit::framestyle::kShadow);

const config::ExternalProgramEntry& Program(int i) { return config::Config().programs[static_cast<size_t>(i)]; }

bool ProgramsOffered() { return Program(0).command.view().find('.') != std::string_view::npos; }

void ToolsHelp() {
  int item = ui::MenuChoice();
  switch (item) {
    case 1: WriteHelpLine("Change Current Directory, Press <ESC> to finish", kToolsHelpWidth); break;
    case 2: WriteHelpLine("Erase all *.BAK files in current directory", kToolsHelpWidth); break;
    case 3: WriteHelpLine("Execute DOS command, Run any program (with search)", kToolsHelpWidth); break;
    case 4: WriteHelpLine("Run the File Manager...", kToolsHelpWidth); break;
    case 5:
    case 6:
    case 7:
      WriteHelpLine(Program(item - 5).helpLine.str() + Run().blankText.str(), 0);
      break;
    default: break;
  }
}

std::string MenuTextOf() {
  std::string text = "[C]hange Current Dir  \x10;[D]elete Backups;D[o]s Shell;[F]ile Manager";
  if (ProgramsOffered())
    for (int i = 0; i < 3; ++i) text += ";" + Program(i).menuText.str();
  return text;
}

void ChangeDirectoryLoop() {
  int rows = std::max(25, platform::CurrentMachine().Video().Rows());
  filelist::SetPickWindow(35, 6, 61, rows - 5, kToolsFrameStyle, "Directories");
  while (true) {
    std::string name(filelist::PickFile("*.* DIRECTORY").view());
    if (name.empty()) {
      ui::MenuStartItem() = mainbar::kPastTheLast;
      return;
    }
    if ((filelist::PickedEntry().attr & platform::dosattr::kDirectory) == 0) return;
    if (uint16_t code = platform::ChangeDir(name); code != platform::doserr::kOk) runtime::RunErrorHalt(code);
    WriteAt("Changed To => " + platform::GetCurrentDir() + std::string(11, ' '), 1, 1, 0x4E);
  }
}

void DeleteBackups() {
  platform::SearchRec rec;
  uint16_t code = platform::FindFirst("*.BAK", platform::dosattr::kArchive, rec);
  while (code == platform::doserr::kOk) {
    WriteAt("Deleting: " + rec.name + std::string(42, ' '), 2, Run().helpRow, toolkit::PromptColor());
    runtime::Delay(200);
    if (uint16_t failed = platform::DosDelete(rec.name); failed != platform::doserr::kOk)
      runtime::RunErrorHalt(failed);
    code = platform::FindNext(rec);
  }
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
      toolkit::WriteLn("Unable to allocate memory!");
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
    case 5:
    case 6:
    case 7: RunProgram(Program(ui::MenuChoice() - 5).command.str()); break;
    default: break;
  }
}

}  // namespace zent::app
