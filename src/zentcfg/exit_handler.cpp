#include "zentcfg/exit_handler.h"

#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "ui/error_report.h"
#include "zentcfg/cfg_state.h"

namespace zent::cfg {
namespace {

// An exit code the program treats like a normal end.
constexpr int kQuietExitCode = 97;
constexpr uint16_t kVisibleCursor = 0x0506;

void ShowBanner() {
  toolkit::WriteLn(kBannerTitle);
  toolkit::WriteLn(kBannerSubtitle);
  toolkit::WriteLn();
  toolkit::WriteLn(CfgProgram().configWritten ? kBannerSaved : kBannerUnchanged);
}

// A start directory that went away meanwhile is a fatal error of its own.
void ChangeBackToStart() {
  if (uint16_t code = platform::ChangeToKept(CfgProgram().cfgStartDirectory)) runtime::RunErrorHalt(code);
}

}  // namespace

void InstallConfigExitHandler() {
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    runtime::ExitState& state = runtime::Exit();
    if (state.exitCode != 0 && state.exitCode != kQuietExitCode) ui::ShowRunErrorReport(state.exitCode);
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
