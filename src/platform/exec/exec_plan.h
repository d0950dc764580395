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

namespace zent::platform {

struct ExecPlan {
  std::string hostProgram;               // the host file to execute
  std::vector<std::string> arguments;    // argv, the program's name first
  std::vector<std::string> environment;  // NAME=value entries
  // For an interactive POSIX shell: the start-up file it is given. It reads
  // the user's usual start-up files, then puts the prompt made from PROMPT in
  // front of (or in place of) the prompt they set, so that the reminder of
  // how to get back is not lost to the user's own PS1, and makes EXIT in any
  // case leave the shell as it leaves the DOS command interpreter.
  std::string startupText;
  // How the shell gets it: bash by --rcfile, the others through ENV, which
  // the file itself puts back as the user had it.
  enum class StartupVia { kNone, kRcFileOption, kEnvVariable } startupVia = StartupVia::kNone;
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

// A DOS PROMPT as a POSIX shell's PS1: $_ newline, $p the working directory,
// $g >, $l <, $n the drive, $$ $, $t time, $d date, $e escape, $h backspace,
// $b |, $q =; other codes show nothing, as in DOS. Characters that the shell
// would expand are quoted.
std::string PromptToPs1(std::string_view prompt, char drive);

// The host environment of a block: PATH in host form; for a POSIX shell also
// PS1 made from PROMPT (when the prompt's last line would show nothing, the
// block's own PS1 follows, else the shell's usual "$ " or "# "). Nothing
// else is added.
std::vector<std::string> HostEnvironmentOf(std::span<const uint8_t> block, bool posixShell, char drive);

// The start-up file text of an interactive POSIX shell (`shellName` as its
// file is called) for the environment of `block`.
std::string ShellStartupText(std::string_view shellName, std::span<const uint8_t> block, char drive);

// The words of a command tail as a DOS program's start-up code splits them:
// blanks separate, double quotes group (and are dropped).
std::vector<std::string> SplitCommandTail(std::string_view tail);

}  // namespace zent::platform
