// The process-wide hold on the controlling terminal: raw mode while the
// program owns it, and the way back to the state it was found in on every
// way out (normal end, exit(), SIGTERM, SIGHUP, SIGINT from outside, crashes).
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

// Readable after the terminal changed size (SIGWINCH); drain with TakeResize().
int WakeFd();
// True once for each batch of size changes since the last call.
bool TakeResize();

}  // namespace zent::platform::terminal_guard
