// The child the program waits for, known to the handlers of the signals that
// end the program: the end is passed on to the child's process group first,
// so that no child outlives the program in its terminal.
#pragma once
#include <sys/types.h>

namespace zent::platform {

// Records the child that runs now, the leader of a process group of its own;
// 0 when none runs.
void SetRunningChild(pid_t child);

// Ends the running child's process group, if one runs: SIGHUP (and SIGCONT,
// so that a stopped group takes it), up to a short grace for the group to go,
// then SIGKILL; the child is reaped, and the terminal `terminalFd` (-1: none)
// goes back to the program's own process group. True when a child ran.
// Async-signal-safe: only kill, waitpid, nanosleep, sigprocmask and tcsetpgrp.
bool EndRunningChild(int terminalFd);

}  // namespace zent::platform
