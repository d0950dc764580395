/*
 * Turns a DOS EXEC request into a filled ExecPlan without starting a process. PlanExec resolves
 * the DOS path to a host file and checks it, then builds the arguments either as one command after
 * a shell's -c or as the split words of the tail. The environment comes from the same block that
 * supplies PATH for finding the command's program and PROMPT for the shell's prompt. A shell left
 * with no arguments counts as interactive and also gets start-up options, files and a reminder.
 */
#include "platform/exec/exec_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/exec/dos_prompt.h"
#include "platform/exec/environment.h"
#include "platform/exec/program_lookup.h"
#include "platform/machine/cp437.h"

namespace zent::platform {

namespace {

// The view points into `path`, so that string must outlive it: "/bin/bash" gives "bash".
std::string_view FileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// CP437 text (a typed command) as host UTF-8; control characters stay bytes.
std::string HostText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    // Plain char may be signed, so the byte is made unsigned before the comparison: 0x82 is 130
    // here, not negative, and comes out as the two UTF-8 bytes of U+00E9.
    uint8_t code = static_cast<uint8_t>(c);
    if (code < 128) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

// The tail after a leading "/C" switch, when it opens with one.
bool TakeCommandSwitch(std::string_view tail, std::string_view& command) {
  size_t at = tail.find_first_not_of(" \t");
  if (at == std::string_view::npos || tail.size() < at + 2) return false;
  if (tail[at] != '/' || Lower(tail[at + 1]) != 'c') return false;
  // The switch must stand alone: "/C dir" is taken, "/Cdir" is left as an ordinary argument.
  if (tail.size() > at + 2 && tail[at + 2] != ' ' && tail[at + 2] != '\t') return false;
  // Skips the switch and one blank. For a bare "/C" the size is 2 and at + 3 is 3; without the
  // minimum, substr would throw.
  command = tail.substr(std::min(tail.size(), at + 3));
  if (!command.empty() && command.back() == '\r') command.remove_suffix(1);
  return true;
}

// "C:\BIN;D:\TOOLS" as "/bin:/mnt/tools"; entries that name no host
// directory are left out.
std::string HostPathList(std::string_view dosList) {
  std::string joined;
  size_t start = 0;
  // With <=, an empty list or a trailing ";" gives one last empty entry, which is skipped below;
  // start then becomes size + 1 and ends the loop.
  while (start <= dosList.size()) {
    size_t end = dosList.find(';', start);
    if (end == std::string_view::npos) end = dosList.size();
    std::string_view dos = dosList.substr(start, end - start);
    std::string host;
    // Empty entries must not reach the result, since a POSIX PATH reads an empty entry as the
    // current directory.
    if (!dos.empty() && HostPathOf(dos, host) == doserr::kOk && !host.empty()) {
      if (!joined.empty()) joined += ':';
      joined += host;
    }
    start = end + 1;
  }
  return joined;
}

// The entry NAME=... of `name`, or null.
const std::string* EntryOf(const std::vector<std::string>& entries, std::string_view name) {
  // The first match wins. The pointer refers into `entries`, which must stay alive and unchanged
  // while it is used.
  for (const std::string& entry : entries)
    if (entry.find('=') != std::string::npos && EntryName(entry) == name) return &entry;
  return nullptr;
}

// A command for a shell's -c: its program found as the DOS command
// interpreter finds it (see LookUpProgram) and named by its host path; the
// shell looks up whatever that does not find.
std::string ShellCommandOf(std::string_view command, std::span<const uint8_t> block) {
  size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return HostText(command);
  size_t end = std::min(command.find_first_of(" \t", start), command.size());
  std::vector<std::string> entries = EnvironmentEntries(block);
  const std::string* path = EntryOf(entries, "PATH");
  std::string program =
      LookUpProgram(command.substr(start, end - start), path ? path->substr(5) : std::string(), OwnDirectory());
  if (program.empty()) return HostText(command);
  // Only the program word is replaced and quoted; the blanks and arguments around it stay
  // unquoted, so the shell still expands them and sees pipes and redirections.
  return HostText(command.substr(0, start)) + ShellQuoted(program) + HostText(command.substr(end));
}

uint16_t CheckProgram(const std::string& hostProgram) {
  struct stat info {};
  if (stat(hostProgram.c_str(), &info) != 0) {
    if (errno == ENOENT) return doserr::kFileNotFound;
    if (errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP) return doserr::kPathNotFound;
    return doserr::kAccessDenied;
  }
  if (!S_ISREG(info.st_mode)) return doserr::kAccessDenied;
  // One execute bit of the three is enough, whoever the user is.
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return doserr::kAccessDenied;
  return doserr::kOk;
}

}  // namespace

bool IsPosixShell(std::string_view hostProgram) { return IsPosixShellName(FileName(hostProgram)); }

namespace {

// What PROMPT makes of a POSIX shell's prompt: `ps1` is its translation;
// `head` when its last line shows nothing, so that it goes in front of the
// user's own prompt.
struct ShellPrompt {
  bool set = false;
  bool head = false;
  std::string ps1;
};

ShellPrompt PromptOf(const std::vector<std::string>& entries, char drive) {
  ShellPrompt prompt;
  for (const std::string& entry : entries) {
    if (entry.find('=') == std::string::npos || EntryName(entry) != "PROMPT") continue;
    prompt.set = true;
    prompt.ps1 = PromptToPs1(std::string_view(entry).substr(7), drive);
    // An empty translation or one ending in a newline leaves the last line blank, so another
    // prompt has to follow it.
    prompt.head = prompt.ps1.empty() || prompt.ps1.back() == '\n';
    break;
  }
  return prompt;
}

}  // namespace

std::vector<std::string> HostEnvironmentOf(std::span<const uint8_t> block, bool posixShell, char drive) {
  std::vector<std::string> entries = EnvironmentEntries(block);
  std::vector<std::string> host;
  for (const std::string& entry : entries) {
    if (entry.find('=') == std::string::npos) continue;
    std::string_view name = EntryName(entry);
    if (name == "PS1" && posixShell) continue;  // put back below
    if (name == "PATH") {
      host.push_back("PATH=" + HostPathList(std::string_view(entry).substr(5)));
    } else {
      host.push_back(entry);
    }
  }
  if (!posixShell) return host;
  const std::string* ownPs1 = EntryOf(entries, "PS1");
  ShellPrompt prompt = PromptOf(entries, drive);
  // Without PROMPT the block's own PS1, held back in the loop, returns unchanged.
  if (!prompt.set) {
    if (ownPs1 != nullptr) host.push_back(*ownPs1);
    return host;
  }
  std::string ps1 = prompt.ps1;
  // substr(4) drops "PS1=", so a head "Type EXIT\n" and an entry "PS1=> " give "PS1=Type EXIT\n>
  // ". A prompt that is no head replaces the user's PS1 altogether.
  if (prompt.head && ownPs1 != nullptr) {
    ps1 += std::string_view(*ownPs1).substr(4);
  } else if (prompt.head) {
    ps1 += geteuid() == 0 ? "# " : "$ ";
  }
  host.push_back("PS1=" + ps1);
  return host;
}

std::vector<std::string> SplitCommandTail(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone opens a word, so "" yields an empty argument, and a"b c"d joins into the
      // single word ab cd.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  // The last word has no blank after it to push it; an unclosed quote also ends here.
  if (inWord) words.push_back(word);
  return words;
}

uint16_t PlanExec(std::string_view programPath, std::string_view commandTail, std::span<const uint8_t> block,
                  ExecPlan& plan) {
  // Clears whatever the caller's plan held, so an early error return leaves no old values behind.
  plan = ExecPlan{};
  if (programPath.find_first_not_of(" \t") == std::string_view::npos) return doserr::kFileNotFound;
  std::string hostProgram;
  if (uint16_t code = HostPathOf(programPath, hostProgram); code != doserr::kOk) return code;
  if (uint16_t code = CheckProgram(hostProgram); code != doserr::kOk) return code;

  std::string_view name = FileName(hostProgram);
  bool posixShell = IsPosixShell(hostProgram);
  bool shell = posixShell || IsOtherShellName(name);
  plan.hostProgram = hostProgram;
  plan.arguments.emplace_back(name);
  std::string_view command;
  // Must come before ShellCommandOf, which reads PATH from the block.
  if (block.empty()) block = EnvironmentBlock();
  if (shell && TakeCommandSwitch(commandTail, command)) {
    plan.arguments.emplace_back("-c");
    plan.arguments.push_back(ShellCommandOf(command, block));
  } else {
    for (const std::string& word : SplitCommandTail(commandTail)) plan.arguments.push_back(HostText(word));
  }
  // zsh takes PROMPT for its own prompt and PS1 as the user exported it; its
  // start-up files put the reminder in front.
  const bool zsh = name == "zsh";
  // For zsh the flag is false, so PS1 passes through like any other entry.
  plan.environment = HostEnvironmentOf(block, posixShell && !zsh, GetCurrentDrive());
  // Only the child's environment loses PROMPT; InteractiveShellStartup below still reads it from
  // `block`.
  if (zsh) std::erase_if(plan.environment, [](const std::string& entry) { return EntryName(entry) == "PROMPT"; });
  plan.holdOnFailure = plan.arguments.size() > 1 && plan.arguments[1] == "-c";
  // A size of 1 means only the program's name is there; a "/C" would already have added two more
  // arguments.
  if (shell && plan.arguments.size() == 1) {
    ShellStartup startup = InteractiveShellStartup(name, block, GetCurrentDrive());
    plan.arguments.insert(plan.arguments.end(), startup.options.begin(), startup.options.end());
    plan.startupFiles = std::move(startup.files);
    plan.startupVia = startup.via;
    plan.reminder = std::move(startup.reminder);
  }
  return doserr::kOk;
}

}  // namespace zent::platform
