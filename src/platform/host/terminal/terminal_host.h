// The terminal back end: the emulated machine shown in a Linux terminal
// (ncursesw's terminfo, our own renderer, decoder and mouse parser).
#pragma once
#include <memory>
#include <stdexcept>

#include "platform/machine/host.h"

namespace zent::platform {

// True when both standard input and standard output are terminals.
bool StdioIsTerminal();

// The terminal TERM names cannot be drawn on (no cursor addressing or no
// clearing, or TERM is unknown): nothing has been written to it.
class TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes over the terminal on standard input and output (raw mode, mouse
// reporting) until Shutdown() or the host's end. Throws TerminalUnusable for
// a terminal it cannot draw on, std::runtime_error when standard input is not
// a terminal.
std::unique_ptr<Host> MakeTerminalHost();

}  // namespace zent::platform
