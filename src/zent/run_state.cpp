#include "zent/run_state.h"

#include "platform/machine.h"

namespace zent::app {

RunState& Run() { return platform::Unit<RunState>(); }

}  // namespace zent::app
