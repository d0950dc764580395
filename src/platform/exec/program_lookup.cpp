#include "platform/exec/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/dos/dos.h"

namespace zent::platform {

namespace {

constexpr std::array<std::string_view, 3> kProgramExtensions = {".EXE", ".COM", ".BAT"};

// Words a POSIX shell takes as its own before any file, as the DOS command
// interpreter runs its internal commands before any program.
constexpr std::array<std::string_view, 40> kShellWords = {
    "!",      "{",       "}",        ".",        ":",      "[",    "alias", "bg",   "break", "case",
    "cd",     "command", "continue", "do",       "done",   "echo", "elif",  "else", "esac",  "eval",
    "exec",   "exit",    "export",   "false",    "fg",     "fi",   "for",   "if",   "jobs",  "kill",
    "printf", "pwd",     "read",     "readonly", "return", "set",  "shift", "test", "trap",  "true"};

bool IsRunnable(const std::string& hostPath) {
  struct stat info {};
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// The name without a DOS program extension (any case), or empty.
std::string_view WithoutProgramExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot != 4 || dot == 0) return {};
  std::string extension;
  for (char c : name.substr(dot)) extension.push_back(Upper(c));
  for (std::string_view known : kProgramExtensions)
    if (extension == known) return name.substr(0, dot);
  return {};
}

// The host program a DOS path names, by the DOS name rules; empty when none.
std::string Runnable(const std::string& dosPath) {
  std::string host;
  if (HostPathOf(dosPath, host) != doserr::kOk || !IsRunnable(host)) return {};
  return host;
}

// `name` in one DOS directory (empty: the current one): itself, else the name
// without its program extension.
std::string FindIn(const std::string& dosDirectory, std::string_view name, std::string_view stripped) {
  std::string prefix = dosDirectory.empty() || dosDirectory.back() == '\\' || dosDirectory.back() == ':'
                           ? dosDirectory
                           : dosDirectory + "\\";
  if (std::string found = Runnable(prefix + std::string(name)); !found.empty()) return found;
  if (stripped.empty()) return {};
  return Runnable(prefix + std::string(stripped));
}

std::string FindInOwnDirectory(const std::string& ownDirectory, std::string_view stripped) {
  if (ownDirectory.empty() || stripped.empty()) return {};
  for (const std::string& candidate : {std::string(stripped), Lowered(stripped)}) {
    std::string host = (std::filesystem::path(ownDirectory) / candidate).string();
    if (IsRunnable(host)) return host;
  }
  return {};
}

}  // namespace

std::string LookUpProgram(std::string_view word, std::string_view dosPathList, const std::string& ownDirectory) {
  if (word.empty() || word.find('/') != std::string_view::npos) return {};
  std::string_view stripped = WithoutProgramExtension(word);
  const bool hasPath = word.find_first_of("\\:") != std::string_view::npos;
  if (hasPath) {
    size_t split = word.find_last_of("\\:") + 1;
    std::string_view strippedName = stripped.empty() ? stripped : stripped.substr(split);
    return FindIn(std::string(word.substr(0, split)), word.substr(split), strippedName);
  }
  if (stripped.empty() && word.find('.') == std::string_view::npos) {
    for (std::string_view own : kShellWords)
      if (Lowered(word) == own) return {};
  }
  // A bare name is never looked for in the current directory: a program
  // planted there must not run in place of the one along PATH.
  size_t start = 0;
  while (start < dosPathList.size()) {
    size_t end = dosPathList.find(';', start);
    if (end == std::string_view::npos) end = dosPathList.size();
    std::string directory(dosPathList.substr(start, end - start));
    if (!directory.empty())
      if (std::string found = FindIn(directory, word, stripped); !found.empty()) return found;
    start = end + 1;
  }
  return FindInOwnDirectory(ownDirectory, stripped);
}

std::string OwnDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace zent::platform
