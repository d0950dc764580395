// The process-wide hold on the controlling terminal: raw mode while the
// program owns it, and the way back to the state it was found in on every
// way out (normal end, exit(), SIGTERM, SIGHUP, SIGINT from outside, crashes)
// and while the program is stopped (SIGTSTP until SIGCONT). An ending signal
// while a child runs ends the child's process group first (see running_child.h).
// The terminal is one per process, so this state is too; the terminal host
// is its only user.
#pragma once
#include <string_view>

namespace zent::platform::terminal_guard {

// Saves the terminal's state (the first time), switches it to raw mode
// (no echo, no line editing, no signals from keys: Ctrl-C is a key) and arms
// the restore. False when `inFd` is not a terminal.
bool Enter(int inFd, int outFd);

// The bytes written to the terminal if the process ends abruptly (reset the
// attributes, show the cursor, switch mouse reporting off ...).
void SetLeaveBytes(std::string_view bytes);

// Writes `bytes`, puts the terminal back as it was found and disarms the restore.
void Leave(std::string_view bytes);

// The Linux console's speaker: silenced on every way out as well.
void SetConsoleSpeaker(bool inUse);

// Stops the program's process group as the terminal's suspend key would
// (SIGTSTP): the handler gives the terminal back as at exit first. Returns
// once the program is continued.
void Suspend();
// True once after the program was continued (SIGCONT) or a stop was refused:
// the terminal must be taken again and the whole screen drawn.
bool TakeContinued();

// The terminal is gone (end of input, an I/O error): ends the process as a
// hang-up does, even where SIGHUP is ignored, restoring what can be restored
// and removing the files that must not outlive the process.
[[noreturn]] void EndAsHangUp();

// Readable after the terminal changed size (SIGWINCH) or the program was
// continued; drain with TakeResize().
int WakeFd();
// True once for each batch of size changes since the last call.
bool TakeResize();

}  // namespace zent::platform::terminal_guard
