#include "zentcfg/config_menu.h"

#include "config/config_file.h"
#include "runtime/exit_chain.h"
#include "toolkit/frames.h"
#include "ui/bar_menu.h"
#include "ui/screen_library.h"
#include "ui/string_menu.h"
#include "zentcfg/cfg_state.h"
#include "zentcfg/help_line.h"
#include "zentcfg/programs_editor.h"

namespace zent::cfg {
namespace {

constexpr size_t kMainHelpWidth = 74;
constexpr size_t kQuitHelpWidth = 73;
constexpr uint8_t kQuitMenuColumn = 25;
constexpr uint8_t kQuitMenuRow = 3;
constexpr uint8_t kSingleFrameWithShadow =
    toolkit::framestyle::Style(toolkit::framestyle::kSingleLines, toolkit::framestyle::kShadow);

const char* MainHelpText(int item) {
  switch (item) {
    case 1: return "Set External programs, Menu Items and Help line";
    case 2: return "Exit program, Save or No Save option - ESC aborts Exit";
    default: return nullptr;
  }
}

const char* QuitHelpText(int item) {
  switch (item) {
    case 1: return "Save CHANGED configuration information and Exit program";
    case 2: return "Exit program without saving any changes";
    default: return nullptr;
  }
}

// Writes the highlighted item's help text; with no item highlighted only the
// colours change.
void WriteMenuHelp(const char* text, size_t width) {
  SetHelpWritingColors();
  if (text != nullptr) WriteHelpLine(text, width);
  SetHelpLeavingColors();
}

}  // namespace

void MainMenuHelp() { WriteMenuHelp(MainHelpText(ui::MenuChoice()), kMainHelpWidth); }

void QuitMenuHelp() { WriteMenuHelp(QuitHelpText(ui::MenuChoice()), kQuitHelpWidth); }

void QuitMenu() {
  CfgState& state = CfgProgram();
  ui::MenuStartItem() = state.entriesChanged ? 1 : 2;
  ui::SetMenuPlacement(kQuitMenuColumn, kQuitMenuRow, kSingleFrameWithShadow, "");
  ui::MenuHelpProc() = QuitMenuHelp;
  ui::StringMenu(state.entriesChanged ? kQuitMenuChanged : kQuitMenuUnchanged);
  switch (ui::MenuLetter()) {
    case 'S':
      // Save without an accepted form has nothing new to write. A save that
      // left the name alone (its box said why) keeps the entries: back to
      // the main screen.
      if (state.entriesChanged) {
        if (!config::WriteConfig()) break;
        state.configWritten = true;
      }
      runtime::Halt(0);
    case 'N': runtime::Halt(0);
    default:
      // Esc or the idle time-out: back to the main screen.
      break;
  }
}

void ConfigMenuLoop() {
  // When the file is nowhere nothing is created: a later Save writes it.
  if (!config::LocateConfig().empty()) config::LoadConfig();
  for (;;) {
    ui::MenuHelpProc() = MainMenuHelp;
    // CFGMAIN runs its own menu bar as it is painted.
    ui::PopLibMem(ui::ZentCfgLibrary(), "CFGMAIN");
    switch (ui::MenuLetter()) {
      case 'E': ExternalProgramsEditor(); break;
      case 'Q': QuitMenu(); break;
      default: break;  // Esc or the idle time-out: paint the screen again
    }
  }
}

}  // namespace zent::cfg
