#include "zent/startup.h"

#include "config/config_file.h"
#include "filemgr/copy_engine.h"
#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "runner/child_environment.h"
#include "runner/swap_runner.h"
#include "runtime/directories.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "ui/clock.h"
#include "ui/message_dialog.h"
#include "zent/exit_handler.h"
#include "zent/main_menu.h"
#include "zent/printer.h"
#include "zent/program_state.h"

namespace zent::app {

std::string BuildChildPrompt(const std::string& userPrompt) {
  return "PROMPT=[ZENT] Type \"EXIT\" to Return!$_" + userPrompt;
}

bool ChangeToArgument(const std::string& argument) { return runtime::ChDir(argument) == platform::doserr::kOk; }

namespace {

// Facilities that keep resources come up in this order and link their exit
// procedures as they do.
void InitialiseFacilities() {
  ui::SaveCursorShape();
  OpenPrinter();
  filemgr::StartupMemoryCheck();
  ui::InitClockUnit();
  runner::InitRunnerUnit();
}

void StartUp(const std::vector<std::string>& args) {
  InitialiseFacilities();
  // The exit handler goes in before the configuration is read, so that a
  // configuration that cannot be read is reported like every other fatal error.
  Program().startDirectory = platform::KeepCurrentDir();
  InstallExitHandler();
  if (!config::LocateConfig().empty()) config::LoadConfig();
  runner::RunnerOptions& options = runner::Options();
  options.useEms = true;
  options.useXms = true;
  options.allowFloppySwap = false;
  options.hiddenSwapFile = true;
  Program().childPrompt = BuildChildPrompt(platform::GetEnv("PROMPT"));
  runner::InstallChildEnvironment(Program().childPrompt.view());
  if (!args.empty() && !ChangeToArgument(args.front())) {
    toolkit::TextAttr() = 12;
    toolkit::Write("\aInvalid Directory or Command!");
    toolkit::WriteLn();
    runtime::Delay(2000);
    return;
  }
  RunMainMenu();
}

}  // namespace

int RunZent(const std::vector<std::string>& args) {
  return runtime::RunProgram([&] { StartUp(args); });
}

}  // namespace zent::app
