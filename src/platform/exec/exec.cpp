#include "platform/exec/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/machine/machine.h"
#include "platform/machine/write_signals.h"
#include "platform/memory/dos_memory.h"

namespace zent::platform {

namespace {

struct ExecState {
  ChildStarter starter;
  int lastExitCode = 0;
};

// Paragraphs a child needs at least: its copy of the environment, its PSP and
// the two memory control blocks in front of them.
uint32_t MinimumChildParagraphs(size_t environmentBytes) {
  return static_cast<uint32_t>((environmentBytes + 15) / 16) + 16 + 2;
}

uint16_t DosCodeOfExecErrno(int error) {
  switch (error) {
    case ENOENT: return doserr::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return doserr::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return doserr::kAccessDenied;
    case ENOMEM:
    case EAGAIN: return doserr::kNotEnoughMemory;
    case E2BIG: return doserr::kBadEnvironment;
    case ENOEXEC:
    case ELIBBAD: return doserr::kBadFormat;
    default: return DosErrorFromErrno(error);
  }
}

std::vector<char*> PointersOf(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// SIGINT and SIGQUIT ignored for the life of the object, as a shell does
// while it waits for a child.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInterrupt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~IgnoreInterrupts() { Restore(); }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;
  // Also called in the child before exec, so it gets them as the program had them.
  void Restore() const {
    sigaction(SIGINT, &savedInterrupt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }

 private:
  struct sigaction savedInterrupt_ {};
  struct sigaction savedQuit_ {};
};

// The start-up file of an interactive bash, in a temporary file that lives
// as long as the child runs.
class StartupFile {
 public:
  explicit StartupFile(const std::string& text) {
    if (text.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "zent-rc-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (written) path_ = pattern;
    else unlink(pattern.c_str());
  }
  ~StartupFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  StartupFile(const StartupFile&) = delete;
  StartupFile& operator=(const StartupFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The terminal as the program hands it to a child, and the way back when the
// child ends however it ends: a shell that takes the terminal's foreground
// for its jobs and is killed (SIGKILL) cannot give it back, nor restore its
// modes, so the program does, as a shell does when a job ends.
class TerminalHandover {
 public:
  TerminalHandover() : terminal_(isatty(STDIN_FILENO) != 0) {
    if (terminal_) terminal_ = tcgetattr(STDIN_FILENO, &modes_) == 0;
  }
  ~TerminalHandover() { TakeBack(); }
  TerminalHandover(const TerminalHandover&) = delete;
  TerminalHandover& operator=(const TerminalHandover&) = delete;

  void TakeBack() const {
    if (!terminal_) return;
    // From the background these calls would stop the program with SIGTTOU.
    sigset_t block, saved;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &saved);
    if (tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
  }

 private:
  bool terminal_;
  struct termios modes_ {};
};

uint16_t ForkAndWait(const ExecPlan& plan, int& exitCode) {
  StartupFile startup(plan.startupText);
  std::vector<std::string> argv = plan.arguments;
  std::vector<std::string> env = plan.environment;
  if (!startup.Path().empty() && plan.startupVia == ExecPlan::StartupVia::kRcFileOption)
    argv.insert(argv.begin() + 1, {"--rcfile", startup.Path()});
  if (!startup.Path().empty() && plan.startupVia == ExecPlan::StartupVia::kEnvVariable) {
    std::erase_if(env, [](const std::string& entry) { return entry.rfind("ENV=", 0) == 0; });
    env.push_back("ENV=" + startup.Path());
  }
  std::vector<char*> arguments = PointersOf(argv);
  std::vector<char*> environment = PointersOf(env);
  TerminalHandover terminal;
  IgnoreInterrupts ignoring;
  // The child reports a failed exec through this pipe; it closes on success.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return doserr::kNotEnoughMemory;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return doserr::kNotEnoughMemory;
  }
  if (child == 0) {
    close(report[0]);
    ignoring.Restore();
    RestoreWriteSignals();
    execve(plan.hostProgram.c_str(), arguments.data(), environment.data());
    int error = errno;
    ssize_t written = write(report[1], &error, sizeof error);
    (void)written;
    _exit(127);
  }
  close(report[1]);
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof execError)) return DosCodeOfExecErrno(execError);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0;
  return doserr::kOk;
}

}  // namespace

uint16_t StartHostChild(const ExecPlan& plan, int& exitCode) { return ForkAndWait(plan, exitCode); }

void SetChildStarter(ChildStarter starter) { Unit<ExecState>().starter = std::move(starter); }

int LastChildExitCode() { return Unit<ExecState>().lastExitCode; }

uint16_t DosExec(std::string_view programPath, std::string_view commandTail, std::span<const uint8_t> block) {
  if (block.empty()) block = EnvironmentBlock();
  ExecPlan plan;
  if (uint16_t code = PlanExec(programPath, commandTail, block, plan); code != doserr::kOk) return code;
  if (FreeParagraphsAbove() < MinimumChildParagraphs(block.size())) return doserr::kNotEnoughMemory;
  ExecState& state = Unit<ExecState>();
  int exitCode = 0;
  // The child, real or a test's stand-in, gets the terminal for its run.
  Machine& machine = CurrentMachine();
  machine.SuspendForChild();
  uint16_t code = state.starter ? state.starter(plan, exitCode) : StartHostChild(plan, exitCode);
  machine.ResumeAfterChild();
  if (code != doserr::kOk) return code;
  state.lastExitCode = exitCode;
  ChildEnded();
  return doserr::kOk;
}

}  // namespace zent::platform
