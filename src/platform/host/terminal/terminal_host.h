// The terminal back end: the emulated machine shown in a Linux terminal
// (ncursesw's terminfo, our own renderer, decoder and mouse parser).
#pragma once
#include <memory>

#include "platform/machine/host.h"

namespace zent::platform {

// True when both standard input and standard output are terminals.
bool StdioIsTerminal();

// Takes over the terminal on standard input and output (raw mode, mouse
// reporting) until Shutdown() or the host's end. Throws std::runtime_error
// when standard input is not a terminal.
std::unique_ptr<Host> MakeTerminalHost();

}  // namespace zent::platform
