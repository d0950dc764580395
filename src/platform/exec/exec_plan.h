// How a DOS EXEC becomes a host process: the host program behind the DOS
// path, its arguments made from the command tail, and the environment block
// turned back into a host environment. Pure apart from the file look-ups, so
// the rules are tested without starting anything.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/shell_startup.h"

namespace zent::platform {

struct ExecPlan {
  std::string hostProgram;               // the host file to execute
  std::vector<std::string> arguments;    // argv, the program's name first
  std::vector<std::string> environment;  // NAME=value entries
  // For an interactive shell (see shell_startup.h): the start-up files it is
  // given, written to a private temporary directory that lives as long as
  // the child runs, and how the shell finds them.
  std::vector<StartupFile> startupFiles;
  StartupVia startupVia = StartupVia::kNone;
  // A line written to the terminal before the child starts; empty: none.
  std::string reminder;
  // A command run for the user (a shell's /C): when it fails, what it wrote
  // stays on the terminal with a line of the program's own until a key.
  bool holdOnFailure = false;
};

// Builds the plan for running `programPath` (a DOS path) with `commandTail`
// and the environment `block` (empty: the current block). 0, or the DOS code
// of why it cannot run: 2 no such file (an empty path too), 3 no such path,
// 5 a directory or a file without execute permission.
uint16_t PlanExec(std::string_view programPath, std::string_view commandTail, std::span<const uint8_t> block,
                  ExecPlan& plan);

// True for the host shells that follow POSIX (sh, bash, dash, ksh, zsh, ...),
// judged by the program's file name.
bool IsPosixShell(std::string_view hostProgram);

// The host environment of a block: PATH in host form; for a POSIX shell also
// PS1 made from PROMPT (when the prompt's last line would show nothing, the
// block's own PS1 follows, else the shell's usual "$ " or "# "). Nothing
// else is added.
std::vector<std::string> HostEnvironmentOf(std::span<const uint8_t> block, bool posixShell, char drive);

// The words of a command tail as a DOS program's start-up code splits them:
// blanks separate, double quotes group (and are dropped).
std::vector<std::string> SplitCommandTail(std::string_view tail);

}  // namespace zent::platform
