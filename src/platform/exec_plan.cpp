/*
 * Turns a DOS request to run a program (path, command tail, environment block) into a plan of host
 * path, argument list, environment and, for a bare bash, start-up text; it launches nothing.
 * PlanExec is the way in: it resolves and checks the program, builds the arguments, then has
 * HostEnvironmentOf translate PATH and PROMPT. Failures come back as DOS error codes.
 * HostEnvironmentOf and the bash start-up text share the ZENT_PS1 and ZENT_PS1_HEAD variables, so
 * those names must change together.
 */
#include "platform/exec_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/environment.h"

namespace zent::platform {

namespace {

constexpr std::array<std::string_view, 13> kPosixShells = {"sh",  "bash", "dash", "ash",  "ksh",  "ksh93", "mksh",
                                                            "lksh", "pdksh", "oksh", "zsh", "yash", "posh"};
// Shells that are not POSIX but take a command after "-c" all the same.
constexpr std::array<std::string_view, 3> kOtherShells = {"csh", "tcsh", "fish"};

std::string_view FileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view candidate : names)
    if (candidate == name) return true;
  return false;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// CP437 text (a typed command) as host UTF-8; control characters stay bytes.
std::string HostText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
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
  // The switch must end at a blank or at the end of the tail: "/C dir" is taken, "/Cdir" is not.
  if (tail.size() > at + 2 && tail[at + 2] != ' ' && tail[at + 2] != '\t') return false;
  // Skips the switch and one separator. For a bare "/C" the size is 2 and at + 3 is 3, so the
  // clamp is needed: substr throws when its start lies beyond the end.
  command = tail.substr(std::min(tail.size(), at + 3));
  if (!command.empty() && command.back() == '\r') command.remove_suffix(1);
  return true;
}

// "C:\BIN;D:\TOOLS" as "/bin:/mnt/tools"; entries that name no host
// directory are left out.
std::string HostPathList(std::string_view dosList) {
  std::string joined;
  size_t start = 0;
  // With "<=" an empty list or a trailing ';' gives one last empty entry, which the test below
  // skips; start then passes the size and the loop ends.
  while (start <= dosList.size()) {
    size_t end = dosList.find(';', start);
    if (end == std::string_view::npos) end = dosList.size();
    std::string_view dos = dosList.substr(start, end - start);
    std::string host;
    if (!dos.empty() && HostPathOf(dos, host) == doserr::kOk && !host.empty()) {
      if (!joined.empty()) joined += ':';
      joined += host;
    }
    start = end + 1;
  }
  return joined;
}

uint16_t CheckProgram(const std::string& hostProgram) {
  struct stat info {};
  if (stat(hostProgram.c_str(), &info) != 0) {
    if (errno == ENOENT) return doserr::kFileNotFound;
    if (errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP) return doserr::kPathNotFound;
    return doserr::kAccessDenied;
  }
  if (!S_ISREG(info.st_mode)) return doserr::kAccessDenied;
  // One execute bit of any class is enough here, so the host may still refuse this user when the
  // program is started.
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return doserr::kAccessDenied;
  return doserr::kOk;
}

}  // namespace

// The match is exact and case-sensitive on the last path component: "/bin/bash" matches,
// "/bin/bash-5" does not.
bool IsPosixShell(std::string_view hostProgram) { return Contains(kPosixShells, FileName(hostProgram)); }

// Walks the DOS prompt once, handling "$x" codes in either case. With drive 'C', "$n$g" becomes
// "C>" and "$p$g" becomes "${PWD}>". Unknown codes vanish, and so does a lone "$" at the end.
std::string PromptToPs1(std::string_view prompt, char drive) {
  std::string ps1;
  for (size_t i = 0; i < prompt.size(); ++i) {
    char c = prompt[i];
    if (c != '$') {
      // The shell expands $, ` and \ in PS1; the DOS text shows them as they are.
      if (c == '\\' || c == '`') ps1.push_back('\\');
      ps1.push_back(c);
      continue;
    }
    if (++i >= prompt.size()) break;
    switch (Lower(prompt[i])) {
      case '_': ps1 += '\n'; break;
      case 'p': ps1 += "${PWD}"; break;
      case 'g': ps1 += '>'; break;
      case 'l': ps1 += '<'; break;
      case 'n': ps1 += drive; break;
      case '$': {
        // A bare "$" stays itself unless what follows would make it an expansion.
        char next = i + 1 < prompt.size() ? prompt[i + 1] : ' ';
        if (IsNameCharacter(next) || next == '{' || next == '(') ps1 += '\\';
        ps1 += '$';
        break;
      }
      // Left as a command substitution, so the time is that of the shell's expansion and not of
      // the launch.
      case 't': ps1 += "$(date +%H:%M:%S)"; break;
      case 'd': ps1 += "$(date \"+%a %m-%d-%Y\")"; break;
      case 'e': ps1 += '\x1b'; break;
      case 'h': ps1 += '\b'; break;
      case 'b': ps1 += '|'; break;
      case 'q': ps1 += '='; break;
      default: break;
    }
  }
  return ps1;
}

std::vector<std::string> HostEnvironmentOf(std::span<const uint8_t> block, bool posixShell, char drive) {
  std::vector<std::string> entries = EnvironmentEntries(block);
  std::vector<std::string> host;
  const std::string* prompt = nullptr;
  const std::string* ownPs1 = nullptr;
  for (const std::string& entry : entries) {
    // Entries without '=' are dropped; the substr calls below rely on the name being followed by
    // one.
    if (entry.find('=') == std::string::npos) continue;
    std::string_view name = EntryName(entry);
    // The first PROMPT counts. The pointer stays valid because entries is not changed after this,
    // and PROMPT itself is still passed on to the child.
    if (name == "PROMPT" && prompt == nullptr) prompt = &entry;
    if (name == "PS1") {
      if (ownPs1 == nullptr) ownPs1 = &entry;
      if (posixShell) continue;  // replaced below when PROMPT is set
    }
    if (name == "PATH") {
      host.push_back("PATH=" + HostPathList(std::string_view(entry).substr(5)));
    } else {
      host.push_back(entry);
    }
  }
  if (!posixShell) return host;
  if (prompt == nullptr) {
    if (ownPs1 != nullptr) host.push_back(*ownPs1);
    return host;
  }
  std::string ps1 = PromptToPs1(std::string_view(*prompt).substr(7), drive);
  // An empty prompt or one ending in a newline is only a heading, so the user's own PS1 or a
  // default must follow it. "Type EXIT$_" becomes "Type EXIT" and a newline, and a user other than
  // root with no PS1 gets "$ " on the next line.
  if (ps1.empty() || ps1.back() == '\n') {
    host.push_back("ZENT_PS1_HEAD=" + ps1);
    if (ownPs1 != nullptr) {
      ps1 += std::string_view(*ownPs1).substr(4);
    } else {
      ps1 += geteuid() == 0 ? "# " : "$ ";
    }
  }
  // A heading pushed above is still the last entry, so this adds ZENT_PS1 only for a complete
  // prompt. back() is valid because PROMPT at least has been copied into host.
  if (host.back().rfind("ZENT_PS1_HEAD=", 0) != 0) host.push_back("ZENT_PS1=" + ps1);
  host.push_back("PS1=" + ps1);
  return host;
}

// Quotes group but are not kept: a"b c"d is the single word "ab cd". A pair of quotes with nothing
// inside gives an empty argument, which is why inWord is tracked apart from the word's length. An
// unclosed quote runs to the end of the tail.
std::vector<std::string> SplitCommandTail(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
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
  if (inWord) words.push_back(word);
  return words;
}

// An interactive bash reads its usual start-up files, then takes the prompt
// made from PROMPT: the reminder lines in front of the prompt those files set,
// or the whole prompt when PROMPT gives one of its own.
constexpr std::string_view kBashStartup =
    "[ -r /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
    "[ -r \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\n"
    "if [ -n \"${ZENT_PS1_HEAD+set}\" ]; then PS1=\"$ZENT_PS1_HEAD${PS1#\"$ZENT_PS1_HEAD\"}\";\n"
    "elif [ -n \"${ZENT_PS1+set}\" ]; then PS1=\"$ZENT_PS1\"; fi\n"
    "unset ZENT_PS1_HEAD ZENT_PS1\n";

uint16_t PlanExec(std::string_view programPath, std::string_view commandTail, std::span<const uint8_t> block,
                  ExecPlan& plan) {
  // The plan is cleared first and filled only after both checks, so a failed call leaves it empty.
  plan = ExecPlan{};
  if (programPath.find_first_not_of(" \t") == std::string_view::npos) return doserr::kFileNotFound;
  std::string hostProgram;
  if (uint16_t code = HostPathOf(programPath, hostProgram); code != doserr::kOk) return code;
  if (uint16_t code = CheckProgram(hostProgram); code != doserr::kOk) return code;

  std::string_view name = FileName(hostProgram);
  bool posixShell = IsPosixShell(hostProgram);
  bool shell = posixShell || Contains(kOtherShells, name);
  // Must stay a copy: name is a view into hostProgram and is used until the end of the function.
  plan.hostProgram = hostProgram;
  plan.arguments.emplace_back(name);
  std::string_view command;
  // Only a shell has its "/C" translated; the rest of the tail then stays one argument, so "/C
  // echo a b" gives "-c" and "echo a b". Any other program gets "/C" as an ordinary word.
  if (shell && TakeCommandSwitch(commandTail, command)) {
    plan.arguments.emplace_back("-c");
    plan.arguments.push_back(HostText(command));
  } else {
    for (const std::string& word : SplitCommandTail(commandTail)) plan.arguments.push_back(HostText(word));
  }
  if (block.empty()) block = EnvironmentBlock();
  plan.environment = HostEnvironmentOf(block, posixShell, GetCurrentDrive());
  // A size of 1 means that only the program's name is there, so bash will be interactive; with a
  // script or "-c" the start-up text is not wanted.
  if (name == "bash" && plan.arguments.size() == 1) plan.rcFileText = kBashStartup;
  return doserr::kOk;
}

}  // namespace zent::platform
