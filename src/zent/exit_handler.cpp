#include "zent/exit_handler.h"

#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "ui/clock.h"
#include "ui/screen_library.h"
#include "zent/combine_files.h"
#include "zent/program_state.h"

namespace zent::app {
namespace {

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

void ChangeBackToStart() {
  const std::string& start = Program().startDirectory.str();
  if (start.size() >= 2 && start[1] == ':') platform::SetCurrentDrive(start[0]);
  uint16_t code = platform::ChangeDir(start);
  if (code != platform::doserr::kOk) runtime::RunErrorHalt(code);
}

}  // namespace

void InstallExitHandler() {
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    runtime::ExitState& state = runtime::Exit();
    if (state.exitCode != 0) ShowErrorReport(state.exitCode);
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
