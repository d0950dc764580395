// The run time's case mapping of CP437 texts (UpCase and its kin), as the
// machine's one case table gives it.
#pragma once
#include "platform/machine/cp437_case.h"

namespace zent::runtime {

using platform::LowCase;
using platform::LowerCase;
using platform::UpCase;
using platform::UpperCase;

}  // namespace zent::runtime
