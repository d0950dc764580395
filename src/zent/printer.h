// LPT1 as zent uses it: opened once at start for output in raw mode, probed
// before each job, written line by line.
#pragma once
#include <string_view>

namespace zent::app {

// Opens the printer device; a device that does not open is a printer that is not ready.
void OpenPrinter();
// Writes the bytes and flushes them; false when the printer is not ready.
bool PrinterWrite(std::string_view bytes);

}  // namespace zent::app
