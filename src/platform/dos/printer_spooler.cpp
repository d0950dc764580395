#include "platform/dos/printer_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zent::platform {

namespace {

constexpr char kShell[] = "/bin/sh";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Executable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

// The words of a command up to the first that is not NAME=value.
std::string ProgramWord(const std::string& command) {
  size_t at = 0;
  while (true) {
    while (at < command.size() && IsBlank(command[at])) ++at;
    size_t end = at;
    while (end < command.size() && !IsBlank(command[end])) ++end;
    std::string word = command.substr(at, end - at);
    size_t equals = word.find('=');
    bool assignment = equals != std::string::npos && equals > 0 && word.find('/') > equals;
    if (!assignment || end == at) return word;
    at = end;
  }
}

bool FoundOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (Executable((dir.empty() ? std::string(".") : dir) + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool IsSpoolerSetting(std::string_view setting) { return !setting.empty() && setting.front() == '|'; }

std::string SpoolerCommand(std::string_view setting) {
  if (IsSpoolerSetting(setting)) setting.remove_prefix(1);
  while (!setting.empty() && IsBlank(setting.front())) setting.remove_prefix(1);
  while (!setting.empty() && IsBlank(setting.back())) setting.remove_suffix(1);
  return std::string(setting);
}

bool SpoolerCanStart(const std::string& command) {
  if (!Executable(kShell)) return false;
  std::string program = ProgramWord(command);
  if (program.empty()) return false;
  // Words the shell runs itself, which a stand-in or a wrapper may begin with.
  for (const char* builtin : {"exec", "cd", "{", "(", "eval", "command", "true", ":"})
    if (program == builtin) return true;
  if (program.find('/') != std::string::npos) return Executable(program);
  return FoundOnPath(program);
}

int StartSpoolerJob(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  // Two forks: the job's shell is a grandchild that init reaps, so a job that
  // goes on printing never leaves a process for this program to wait for.
  pid_t middle = fork();
  if (middle < 0) {
    close(ends[0]);
    close(ends[1]);
    return -1;
  }
  if (middle == 0) {
    if (fork() == 0) {
      setpgid(0, 0);
      int nothing = open("/dev/null", O_RDWR);
      dup2(ends[0], 0);
      if (nothing >= 0) {
        dup2(nothing, 1);
        dup2(nothing, 2);
      }
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      for (int number : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGXFSZ}) sigaction(number, &standard, nullptr);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execl(kShell, "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return ends[1];
}

long WriteSpoolerJob(int fd, const void* bytes, size_t count) {
  // SIGPIPE is held back for this write and a pending one taken away, so a
  // closed pipe shows only as EPIPE.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  bool alreadyPending = sigismember(&pendingBefore, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  ssize_t put;
  do {
    put = write(fd, bytes, count);
  } while (put < 0 && errno == EINTR);
  int saved = errno;
  if (put < 0 && saved == EPIPE && !alreadyPending) {
    struct timespec zero {};
    while (sigtimedwait(&pipeSignal, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = saved;
  return static_cast<long>(put);
}

}  // namespace zent::platform
