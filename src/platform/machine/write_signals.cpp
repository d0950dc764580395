/*
 * Switches the two write signals to ignored and back, keeping the dispositions found by the first
 * call in process-wide state.
 */
#include "platform/machine/write_signals.h"

#include <signal.h>

namespace zent::platform {
namespace {

constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

struct FoundDispositions {
  bool saved = false;
  struct sigaction actions[2] = {};
};

FoundDispositions gFound;

}  // namespace

void IgnoreWriteSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // A repeated call passes nullptr, since saving again would record SIG_IGN as the disposition to
  // restore.
  for (int i = 0; i < 2; ++i) sigaction(kWriteSignals[i], &ignore, gFound.saved ? nullptr : &gFound.actions[i]);
  gFound.saved = true;
}

void RestoreWriteSignals() {
  if (!gFound.saved) return;
  for (int i = 0; i < 2; ++i) sigaction(kWriteSignals[i], &gFound.actions[i], nullptr);
}

}  // namespace zent::platform
