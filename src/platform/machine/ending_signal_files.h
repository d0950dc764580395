// Files that must not outlive the process. The exit procedures remove them on
// the ordinary ways out; when a signal ends the process instead (SIGTERM,
// SIGHUP, a crash, also while a child runs), the terminal guard's handler
// removes the files listed here before the process goes. The list holds host
// paths; the DOS services list a file by its DOS path (RemoveAtEndingSignal).
#pragma once
#include <string_view>

namespace zent::platform {

// Lists a host file, or an empty directory of the program's own (removed
// after the files); answers the entry's number for ForgetAtEndingSignal, or
// -1 when the list is full or the path is empty or too long.
int RemoveHostFileAtEndingSignal(std::string_view hostPath);

// Takes an entry off the list (the file was removed the ordinary way); -1 is ignored.
void ForgetAtEndingSignal(int entry);

// Removes every listed file and directory. Async-signal-safe: only unlink and rmdir.
void RemoveEndingSignalFiles();

}  // namespace zent::platform
