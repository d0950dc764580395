/*
 * Runs the configuration program inside runtime::RunProgram: StartUp resets the shared state,
 * records the current directory, installs the exit handler, applies colours and input settings,
 * and enters the menu loop, which never returns. The order matters, because the exit handler goes
 * back to the recorded directory while the directory argument may have moved away from it.
 */
#include "zentcfg/zentcfg_program.h"
#include "config/config_file.h"
#include "platform/dos/dos.h"
#include "runtime/directories.h"
#include "runtime/exit_chain.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "ui/bar_menu.h"
#include "ui/message_dialog.h"
#include "ui/string_menu.h"
#include "zentcfg/cfg_state.h"
#include "zentcfg/config_menu.h"
#include "zentcfg/exit_handler.h"

namespace zent::cfg {

bool ChangeToDirectoryArgument(const std::string& argument) {
  return runtime::ChDir(argument) == platform::doserr::kOk;
}

namespace {

constexpr int kMenuIdleSeconds = 180;
constexpr int kAbortPauseMs = 2000;

void ApplySettings() {
  toolkit::SetPromptColor(0, 7);
  toolkit::SetFieldColor(15, 0);
  ui::SetDialogColors(11, 4, 14, 4);
  ui::SetMenuColors(0, 7, 15, 5);
  toolkit::SetFieldHighlightColor(4, 7);
  ui::SetButtonColors(0, 3, 15, 4);
  ui::SetDialogTitle(8, ui::boxstyle::kQuestion, " Information ");
  toolkit::SetEscEndsRead(true);
  toolkit::SetBellOnFull(true);
  ui::MenuIdleSeconds() = kMenuIdleSeconds;
}

void StartUp(const std::vector<std::string>& args) {
  // The dialog unit keeps the cursor shape it restores after its boxes.
  ui::SaveCursorShape();
  CfgState& state = CfgProgram();
  state.entriesChanged = false;
  state.configWritten = false;
  // Has to be filled before the exit handler that reads it is installed and before the argument
  // changes the directory.
  state.cfgStartDirectory = platform::KeepCurrentDir();
  InstallConfigExitHandler();
  ApplySettings();
  if (!args.empty()) {
    state.directoryArgument = args.front();
    // Tries the stored copy, so an argument beyond 79 characters is used in its cut form.
    if (!ChangeToDirectoryArgument(state.directoryArgument.str())) {
      toolkit::Write("\aInvalid Directory! - Aborting!");
      runtime::Delay(kAbortPauseMs);
      return;
    }
  }
  ConfigMenuLoop();
}

}  // namespace

int RunZentCfg(const std::vector<std::string>& args) {
  return runtime::RunProgram([&] { StartUp(args); });
}

}  // namespace zent::cfg
