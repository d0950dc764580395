/*
 * Hands out the shared run state by reference and resets its tagging fields together.
 */
#include "zent/run_state.h"

#include "platform/machine/machine.h"

namespace zent::app {

RunState& Run() { return platform::Unit<RunState>(); }

void ResetTagStatus() {
  RunState& run = Run();
  run.taggedCount = 0;
  run.currentIndex = 0;
  run.taggedCountText = "0";
}

}  // namespace zent::app
