// zent's exit handler: the error report after a fatal run-time error, then
// the closing screen in the start directory.
#pragma once

namespace zent::app {

// Links the handler at the head of the run time's exit chain.
void InstallExitHandler();

}  // namespace zent::app
