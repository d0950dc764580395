#include "platform/exec/shell_startup.h"

#include <unistd.h>

#include <array>

#include "platform/exec/dos_prompt.h"
#include "platform/exec/environment.h"
#include "platform/exec/program_lookup.h"

namespace zent::platform {
namespace {

constexpr std::array<std::string_view, 13> kPosixShells = {"sh",   "bash",  "dash", "ash", "ksh",  "ksh93", "mksh",
                                                           "lksh", "pdksh", "oksh", "zsh", "yash", "posh"};
constexpr std::array<std::string_view, 3> kOtherShells = {"csh", "tcsh", "fish"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view candidate : names)
    if (candidate == name) return true;
  return false;
}

// The value of an entry NAME=..., when the block has one.
const std::string* ValueEntry(const std::vector<std::string>& entries, std::string_view name) {
  for (const std::string& entry : entries)
    if (entry.find('=') != std::string::npos && EntryName(entry) == name) return &entry;
  return nullptr;
}

std::string ValueOf(const std::string& entry) { return entry.substr(entry.find('=') + 1); }

// The block's PROMPT; `head` when its last line shows nothing, so that it
// goes in front of the user's own prompt instead of replacing it.
struct DosPrompt {
  bool set = false;
  bool head = false;
  std::string text;
};

DosPrompt PromptOf(const std::vector<std::string>& entries) {
  DosPrompt prompt;
  const std::string* entry = ValueEntry(entries, "PROMPT");
  if (entry == nullptr) return prompt;
  prompt.set = true;
  prompt.text = ValueOf(*entry);
  std::string shown = PromptToPs1(prompt.text, 'C');
  prompt.head = shown.empty() || shown.back() == '\n';
  return prompt;
}

// Every mix of upper and lower case of "exit" but the one the shells know.
std::vector<std::string> ExitSpellings() {
  std::vector<std::string> spellings;
  for (int mask = 1; mask < 16; ++mask) {
    std::string spelling = "exit";
    for (size_t i = 0; i < 4; ++i)
      if (mask & (1 << i)) spelling[i] = static_cast<char>(spelling[i] - 32);
    spellings.push_back(spelling);
  }
  return spellings;
}

std::string ExitAliases() {
  std::string aliases = "alias";
  for (const std::string& spelling : ExitSpellings()) aliases += " " + spelling + "=exit";
  return aliases + "\n";
}

// The reminder in front of (or in place of) a POSIX shell's prompt, once the
// user's files have set theirs.
std::string PosixPromptLines(const DosPrompt& prompt, char drive) {
  if (!prompt.set) return {};
  std::string ps1 = ShellQuoted(PromptToPs1(prompt.text, drive));
  if (!prompt.head) return "PS1=" + ps1 + "\n";
  return "__zent_head=" + ps1 + "\nPS1=$__zent_head\"${PS1#\"$__zent_head\"}\"\nunset __zent_head\n";
}

ShellStartup Bash(const std::vector<std::string>& entries, char drive) {
  std::string text = "[ -r /etc/bash.bashrc ] && . /etc/bash.bashrc\n";
  // Without a start-up file of the user's, an exported PS1 is the user's
  // prompt, which the system's file (read before this one, too) replaced.
  if (const std::string* exported = ValueEntry(entries, "PS1")) {
    text +=
        R"(if [ -r "$HOME/.bashrc" ]; then . "$HOME/.bashrc"; else PS1=)" + ShellQuoted(ValueOf(*exported)) + "; fi\n";
  } else {
    text += "[ -r \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\n";
  }
  text += PosixPromptLines(PromptOf(entries), drive) + ExitAliases();
  return {{{"bashrc", text}}, StartupVia::kRcFileOption, {}, {}};
}

// A POSIX shell reads the file ENV names; the file puts the user's ENV back.
ShellStartup PosixShell(const std::vector<std::string>& entries, char drive) {
  std::string text;
  if (const std::string* userEnv = ValueEntry(entries, "ENV")) {
    text += "ENV=" + ShellQuoted(ValueOf(*userEnv)) + "; export ENV\n";
    text += "[ -r \"$ENV\" ] && . \"$ENV\"\n";
  } else {
    text += "unset ENV\n";
  }
  text += PosixPromptLines(PromptOf(entries), drive) + ExitAliases();
  return {{{"shrc", text}}, StartupVia::kEnvVariable, {}, {}};
}

// zsh reads $ZDOTDIR/.zshenv and $ZDOTDIR/.zshrc. Ours read the user's own
// (in the user's ZDOTDIR, else HOME) with ZDOTDIR as the user had it, and
// keep it pointing here between the two, so that zsh comes back for ours.
ShellStartup Zsh(const std::vector<std::string>& entries, char drive) {
  const std::string* userZdotdir = ValueEntry(entries, "ZDOTDIR");
  std::string setUserZdotdir =
      userZdotdir ? "ZDOTDIR=" + ShellQuoted(ValueOf(*userZdotdir)) + "\n" : std::string("unset ZDOTDIR\n");
  std::string zshenv = "__zent_dir=$ZDOTDIR\n" + setUserZdotdir;
  zshenv += "[[ -r ${ZDOTDIR:-$HOME}/.zshenv ]] && . ${ZDOTDIR:-$HOME}/.zshenv\n";
  zshenv += "if [[ -n ${ZDOTDIR+set} ]]; then __zent_user_dir=$ZDOTDIR; else unset __zent_user_dir; fi\n";
  zshenv += "ZDOTDIR=$__zent_dir\nunset __zent_dir\n";

  std::string zshrc = "if [[ -n ${__zent_user_dir+set} ]]; then ZDOTDIR=$__zent_user_dir; else unset ZDOTDIR; fi\n";
  zshrc += "unset __zent_user_dir\n";
  zshrc += "[[ -r ${ZDOTDIR:-$HOME}/.zshrc ]] && . ${ZDOTDIR:-$HOME}/.zshrc\n";
  DosPrompt prompt = PromptOf(entries);
  if (prompt.set && prompt.head) {
    zshrc += "__zent_head=" + ShellQuoted(PromptToZsh(prompt.text, drive)) + "\n";
    zshrc += "PS1=$__zent_head${PS1#\"$__zent_head\"}\nunset __zent_head\n";
  } else if (prompt.set) {
    zshrc += "PS1=" + ShellQuoted(PromptToZsh(prompt.text, drive)) + "\n";
  }
  zshrc += ExitAliases();
  return {{{".zshenv", zshenv}, {".zshrc", zshrc}}, StartupVia::kZdotdir, {}, {}};
}

// fish runs --init-command after the user's configuration: the prompt
// function is wrapped, EXIT and its kin become functions that leave.
ShellStartup Fish(const std::vector<std::string>& entries, char drive) {
  std::string commands;
  DosPrompt prompt = PromptOf(entries);
  std::string body = prompt.set ? PromptToFish(prompt.text, drive) : std::string();
  if (prompt.set && prompt.head) {
    commands += "functions -q fish_prompt; and functions -c fish_prompt __zent_prompt\n";
    commands += "function fish_prompt; " + (body.empty() ? std::string() : body + "; ") +
                "functions -q __zent_prompt; and __zent_prompt; end\n";
  } else if (prompt.set) {
    commands += "function fish_prompt; " + (body.empty() ? std::string("true") : body) + "; end\n";
  }
  for (const std::string& spelling : ExitSpellings()) commands += "function " + spelling + "; exit $argv; end\n";
  return {{}, StartupVia::kNone, {"--init-command", commands}, {}};
}

// A shell that takes no start-up text of ours: the reminder's lines, as
// plain text, once before it starts; it knows exit in lower case only.
ShellStartup OtherShell(const std::vector<std::string>& entries) {
  DosPrompt prompt = PromptOf(entries);
  if (!prompt.set || !prompt.head) return {};
  std::string reminder = PromptToText(prompt.text, 'C');
  while (!reminder.empty() && reminder.back() == '\n') reminder.pop_back();
  for (size_t at = reminder.find("EXIT"); at != std::string::npos; at = reminder.find("EXIT", at + 4))
    reminder.replace(at, 4, "exit");
  return {{}, StartupVia::kNone, {}, reminder};
}

}  // namespace

bool IsPosixShellName(std::string_view name) { return Contains(kPosixShells, name); }
bool IsOtherShellName(std::string_view name) { return Contains(kOtherShells, name); }

ShellStartup InteractiveShellStartup(std::string_view shellName, std::span<const uint8_t> block, char drive) {
  std::vector<std::string> entries = EnvironmentEntries(block);
  if (shellName == "bash") return Bash(entries, drive);
  if (shellName == "zsh") return Zsh(entries, drive);
  if (shellName == "fish") return Fish(entries, drive);
  if (IsPosixShellName(shellName)) return PosixShell(entries, drive);
  if (IsOtherShellName(shellName)) return OtherShell(entries);
  return {};
}

}  // namespace zent::platform
