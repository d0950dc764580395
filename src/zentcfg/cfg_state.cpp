/*
 * Fetches the run's shared CfgState from platform::Unit on each call.
 */
#include "zentcfg/cfg_state.h"

#include "platform/machine/machine.h"

namespace zent::cfg {

CfgState& CfgProgram() { return platform::Unit<CfgState>(); }

}  // namespace zent::cfg
