/*
 * Installs an exit procedure that reports a run-time error, closes the combine's files, returns to
 * the start directory and shows the closing screen, then passes control to the procedure installed
 * before it.
 */
#include "zent/exit_handler.h"

#include <memory>

#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "ui/clock.h"
#include "ui/error_report.h"
#include "ui/screen_library.h"
#include "zent/combine_files.h"
#include "zent/program_state.h"

namespace zent::app {
namespace {

void ChangeBackToStart() {
  if (uint16_t code = platform::ChangeToKept(Program().startDirectory)) runtime::RunErrorHalt(code);
}

}  // namespace

void InstallExitHandler() {
  // The previous procedure is known only once the install call returns, after the lambda is built,
  // so both share this object.
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    runtime::ExitState& state = runtime::Exit();
    if (state.exitCode != 0) ui::ShowRunErrorReport(state.exitCode);
    state.exitCode = 0;
    state.errorAddr = false;
    ui::StopClock();
    toolkit::NormVideo();
    toolkit::ClrScr();
    CloseCombineFiles();
    ChangeBackToStart();
    toolkit::SetCursorShape(0x0506);
    ui::PopLibMem(ui::ZentLibrary(), "COPRNOTE");
    toolkit::GotoXY(1, 24);
    state.exitProc = *previous;
  });
}

}  // namespace zent::app
