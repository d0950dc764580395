#include "zentcfg/cfg_state.h"

#include "platform/machine.h"

namespace zent::cfg {

CfgState& CfgProgram() { return platform::Unit<CfgState>(); }

}  // namespace zent::cfg
