// The pause that follows each progress box of a combine or print run, and
// the keys typed during a run. Without keys the pause lasts its full time.
// A key ends it at once; Esc asks "Stop after this file? (Y/N)". Keys typed
// while a file is copied end the next pause, and whatever is still typed
// when the run ends is consumed, so that nothing acts afterwards.
#pragma once
#include <string_view>

namespace zent::app {

// Pauses for `ms` milliseconds under the progress box `progress` (shown
// again after the question); true when the user asked to stop the run after
// the current file.
bool RunPause(int ms, std::string_view progress);

// Reads and drops every key typed during the run.
void ConsumeTypedKeys();

}  // namespace zent::app
