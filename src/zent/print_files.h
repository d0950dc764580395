// Print: tagged files of the current directory go to LPT1 line by line,
// after a printer probe and a confirmation.
#pragma once

namespace zent::app {

void PrintFiles();

}  // namespace zent::app
