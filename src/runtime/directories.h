// The run time's ChDir over DOS: a path that starts with a drive letter and a
// colon selects that drive first; the rest, if any, becomes that drive's
// current directory ("D:" alone only changes the drive).
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::runtime {

// 0, or the DOS code of the failure (15 for a drive that does not exist, 3 for
// a path that does not).
uint16_t ChDir(std::string_view path);

}  // namespace zent::runtime
