// Files that must not outlive the process. The exit procedures remove them on
// the ordinary ways out; when a signal ends the process instead (SIGTERM,
// SIGHUP, a crash, also while a child runs), the terminal guard's handler
// removes the files listed here before the process goes.
#pragma once
#include <string_view>

namespace zent::platform {

// Lists the host file behind a DOS path; answers the entry's number for
// ForgetAtEndingSignal, or -1 when the list is full or the path resolves to nothing.
int RemoveAtEndingSignal(std::string_view dosPath);

// Takes an entry off the list (the file was removed the ordinary way); -1 is ignored.
void ForgetAtEndingSignal(int entry);

// Removes every listed file. Async-signal-safe: only unlink.
void RemoveEndingSignalFiles();

}  // namespace zent::platform
