#include "zentcfg/exit_handler.h"

#include <memory>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "zentcfg/cfg_state.h"

namespace zent::cfg {
namespace {

// An exit code the program treats like a normal end.
constexpr int kQuietExitCode = 97;
constexpr uint16_t kVisibleCursor = 0x0506;

void ShowErrorReport(int code) {
  toolkit::ClrScr();
  toolkit::WriteLn("An ERROR has occured!");
  toolkit::WriteLn("Please write down the number shown, and notify the Author.");
  toolkit::WriteLn("Also, please note what the program was doing");
  toolkit::WriteLn("when the error occured. Thanks!");
  toolkit::WriteLn("Error: " + std::to_string(code));
  toolkit::WriteLn();
  toolkit::WriteLn("Press any key to Exit...");
  // The key stays in the keyboard buffer.
  auto& machine = platform::CurrentMachine();
  while (!machine.KeyAvailable()) machine.Idle();
}

void ShowBanner() {
  toolkit::WriteLn(kBannerTitle);
  toolkit::WriteLn(kBannerSubtitle);
  toolkit::WriteLn();
  toolkit::WriteLn(CfgProgram().configWritten ? kBannerSaved : kBannerUnchanged);
}

// A start directory that went away meanwhile is a fatal error of its own.
void ChangeBackToStart() {
  const std::string& start = CfgProgram().cfgStartDirectory.str();
  if (start.size() >= 2 && start[1] == ':') platform::SetCurrentDrive(start[0]);
  uint16_t code = platform::ChangeDir(start);
  if (code != platform::doserr::kOk) runtime::RunErrorHalt(code);
}

}  // namespace

void InstallConfigExitHandler() {
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    runtime::ExitState& state = runtime::Exit();
    if (state.exitCode != 0 && state.exitCode != kQuietExitCode) ShowErrorReport(state.exitCode);
    state.exitCode = 0;
    state.errorAddr = false;
    toolkit::NormVideo();
    toolkit::ClrScr();
    ShowBanner();
    toolkit::SetCursorShape(kVisibleCursor);
    ChangeBackToStart();
    state.exitProc = *previous;
  });
}

}  // namespace zent::cfg
