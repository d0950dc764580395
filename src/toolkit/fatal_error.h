// The toolkit's fatal error report: bell, the message (with its place text in
// square brackets) and the error number at the top of the screen, then the
// program's exit path with that number.
#pragma once
#include <string_view>

namespace zent::toolkit {

[[noreturn]] void FatalError(int code, std::string_view message);

}  // namespace zent::toolkit
