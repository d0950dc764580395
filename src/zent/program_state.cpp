/*
 * Hands out the start-up state by reference, as platform::Unit keeps it.
 */
#include "zent/program_state.h"

#include "platform/machine/machine.h"

namespace zent::app {

ProgramState& Program() { return platform::Unit<ProgramState>(); }

}  // namespace zent::app
