// The Tools menu: change directory, delete backups, a DOS shell, the file
// manager and up to three configured programs.
#pragma once
#include <string_view>

namespace zent::app {

void ToolsMenu();

// The swap-file name every child run uses.
constexpr std::string_view kSwapFileName = "$ZENTSWP.$$$";

}  // namespace zent::app
