// DOS EXEC (function 4B00h): runs a host program for a DOS path with a
// command tail and an environment block, handing it the terminal, and answers
// with a DOS code. The child starts in the process's working directory, which
// follows the current drive's directory.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/exec/exec_plan.h"

namespace zent::platform {

// Runs the program and waits for it: 0 when it was started and has ended
// (whatever its own exit code), else 2 not found (an empty path too), 3 path
// not found, 5 access denied or not executable, 8 not enough memory (too
// little free above the program's DOS memory block, or the host could not
// make a process), 10 bad environment, 11 bad format. An empty `block` means
// the program's current environment block.
uint16_t DosExec(std::string_view programPath, std::string_view commandTail, std::span<const uint8_t> block = {});

// The exit code of the last child that ran (DOS function 4Dh); a child ended
// by a signal counts as 128 + the signal's number.
int LastChildExitCode();

// Starts the planned host process and waits for it, as DosExec does once the
// plan is made and the terminal has gone to the child (DosExec calls
// CurrentMachine()'s SuspendForChild / ResumeAfterChild around it). SIGINT
// and SIGQUIT are ignored meanwhile, as a shell does, the child getting them
// as the program found them. However the child ends (killed too), the
// terminal's foreground and line modes are the program's again afterwards.
// Answers a DOS code and the child's exit code.
uint16_t StartHostChild(const ExecPlan& plan, int& exitCode);

// Test seam: what starts the child once DosExec has made its plan (empty:
// StartHostChild). Lives in the current machine.
using ChildStarter = std::function<uint16_t(const ExecPlan& plan, int& exitCode)>;
void SetChildStarter(ChildStarter starter);

}  // namespace zent::platform
