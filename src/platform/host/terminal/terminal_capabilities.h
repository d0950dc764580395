// What the terminal in use can do, read from terminfo (through ncursesw) and
// from the environment: colours, mouse reporting, keypad mode, key strings.
#pragma once
#include <string>
#include <vector>

#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/terminal_renderer.h"

namespace zent::platform {

struct TerminalCapabilities {
  // TERM names a terminal that positions the cursor and clears the screen.
  bool usable = false;
  TerminalProfile profile;
  // A colour display (video mode 3); false with fewer than 8 colours or NO_COLOR set.
  bool color = true;
  // xterm mouse reporting (SGR form) is available.
  bool mouse = false;
  // The Linux console: real speaker tones, bright backgrounds through blink.
  bool linuxConsole = false;
  // Keypad transmit mode on and off (terminfo smkx / rmkx).
  std::string keypadOn;
  std::string keypadOff;
  // The terminal's own key strings, for the decoder.
  std::vector<KeySequence> keySequences;
  // How long an Esc waits for the rest of a sequence: ESCDELAY (milliseconds)
  // when set, else longer for a remote session (SSH_CONNECTION or SSH_TTY).
  int64_t escDelayMs = kEscDelayMs;
};

// Reads the capabilities of the terminal on `outFd` (TERM names its terminfo entry).
TerminalCapabilities ReadTerminalCapabilities(int outFd);

}  // namespace zent::platform
