#include "zent/run_pause.h"

#include <algorithm>
#include <string>

#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "toolkit/keyboard.h"
#include "ui/message_dialog.h"

namespace zent::app {
namespace {

constexpr int kEscKey = 27;
// How often a pause looks for a key: a key ends it at once to the eye, and
// keys typed ahead (a key held down) take the pauses away all but entirely.
constexpr int kPollMs = 1;

// The question of Esc; true for Y. The progress box comes back either way.
bool AskToStop(std::string_view progress) {
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Are You Sure? ");
  bool stop = ui::MessageDialog("Stop after this file? (Y/N)", "YN") == 'Y';
  ui::SetDialogTitle(8, ui::boxstyle::kInformation, " Current Action  ");
  ui::MessageDialog(progress, ui::DlgMode(ui::DlgKeepOpenCursor));
  return stop;
}

}  // namespace

bool RunPause(int ms, std::string_view progress) {
  platform::Machine& machine = platform::CurrentMachine();
  const int64_t deadline = machine.NowMs() + ms;
  while (true) {
    if (toolkit::KeyPressed()) {
      bool esc = toolkit::ReadKeyCode() == kEscKey;
      return esc && AskToStop(progress);
    }
    int64_t left = deadline - machine.NowMs();
    if (left <= 0) return false;
    runtime::Delay(static_cast<int>(std::min<int64_t>(left, kPollMs)));
  }
}

void ConsumeTypedKeys() {
  while (toolkit::KeyPressed()) toolkit::ReadKeyCode();
}

}  // namespace zent::app
