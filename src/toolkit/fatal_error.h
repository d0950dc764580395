// The toolkit's fatal error report: bell, the message (with its place text in
// square brackets) and the error number at the top of the screen, then the
// program's exit path with that number (a run-time error the exit chain sees).
#pragma once
#include <string_view>

namespace zent::toolkit {

// Error numbers of the toolkit's table.
namespace fatal {
constexpr int kNotFound = 2;              // a picture missing from its library
constexpr int kInsufficientMemory = 217;  // PushWindow, lists, tags
constexpr int kInvalidParameter = 220;    // string menus that do not fit
constexpr int kVectorTableFull = 221;     // AddISRVector with every slot taken
constexpr int kInternalError = 254;       // a menu rectangle without items
}  // namespace fatal

// The table's text of an error number; empty for numbers it does not know.
std::string_view FatalErrorText(int code);

// Row 1 (and the rows below while the message lasts) shows the message, the
// next row "Error #" and the number with the table's text, white on red.
[[noreturn]] void FatalError(int code, std::string_view message);

}  // namespace zent::toolkit
