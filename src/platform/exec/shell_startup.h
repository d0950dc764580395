// What an interactive shell is given at its start so that the prompt made
// from PROMPT (the reminder of how to get back) shows in front of the user's
// own prompt, and EXIT in any case leaves it as it leaves the DOS command
// interpreter: start-up files that read the user's own files first (bash,
// zsh, POSIX shells that read ENV), commands run after the user's
// configuration (fish), or, for a shell that takes neither, the reminder as a
// line written before it starts, telling of the exit it knows.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zent::platform {

struct StartupFile {
  std::string name;  // within the run's private start-up directory
  std::string text;
};

// How the shell finds its start-up files: bash by --rcfile (the first file),
// a POSIX shell through ENV (the first file), zsh through ZDOTDIR (the directory).
enum class StartupVia { kNone, kRcFileOption, kEnvVariable, kZdotdir };

struct ShellStartup {
  std::vector<StartupFile> files;
  StartupVia via = StartupVia::kNone;
  std::vector<std::string> options;  // arguments that follow the program's name
  std::string reminder;              // a line written to the terminal first; empty: none
};

// The start-up of the interactive shell `shellName` (as its file is called)
// for the environment of `block`; nothing for a program that is no shell.
ShellStartup InteractiveShellStartup(std::string_view shellName, std::span<const uint8_t> block, char drive);

// True for the host shells that follow POSIX (sh, bash, dash, ksh, zsh, ...),
// judged by the program's file name; and for those that take a command after
// "-c" though they do not follow it (csh, tcsh, fish).
bool IsPosixShellName(std::string_view name);
bool IsOtherShellName(std::string_view name);

}  // namespace zent::platform
