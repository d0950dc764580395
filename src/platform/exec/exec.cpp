#include "platform/exec/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/machine/ending_signal_files.h"
#include "platform/machine/machine.h"
#include "platform/machine/running_child.h"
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

// The start-up files of an interactive shell, in a private temporary
// directory that lives as long as the child runs; an ending signal takes
// them with it too.
class StartupDirectory {
 public:
  explicit StartupDirectory(const std::vector<StartupFile>& files) {
    if (files.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "zent-rc-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    directory_ = pattern;
    entries_.push_back(RemoveHostFileAtEndingSignal(directory_));
    for (const StartupFile& file : files) {
      std::string path = directory_ + "/" + file.name;
      int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      paths_.push_back(path);
      entries_.push_back(RemoveHostFileAtEndingSignal(path));
      bool written = write(fd, file.text.data(), file.text.size()) == static_cast<ssize_t>(file.text.size());
      close(fd);
      if (!written) unlink(path.c_str());
    }
  }
  ~StartupDirectory() {
    for (const std::string& path : paths_) unlink(path.c_str());
    if (!directory_.empty()) rmdir(directory_.c_str());
    for (int entry : entries_) ForgetAtEndingSignal(entry);
  }
  StartupDirectory(const StartupDirectory&) = delete;
  StartupDirectory& operator=(const StartupDirectory&) = delete;
  const std::string& Directory() const { return directory_; }
  // The first file's path; empty when there is none.
  std::string FirstFile() const { return paths_.empty() ? std::string() : paths_.front(); }

 private:
  std::string directory_;
  std::vector<std::string> paths_;
  std::vector<int> entries_;
};

// Calls that change the terminal's foreground, which from the background
// would stop the program with SIGTTOU.
class NoTerminalStops {
 public:
  NoTerminalStops() {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &saved_);
  }
  ~NoTerminalStops() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  NoTerminalStops(const NoTerminalStops&) = delete;
  NoTerminalStops& operator=(const NoTerminalStops&) = delete;

 private:
  sigset_t saved_{};
};

// The terminal as the program hands it to a child, and the way back when the
// child ends however it ends. The child runs as a job of its own, as a
// shell runs one: its own process group in the terminal's foreground, so
// that the terminal's keys (Ctrl-C) reach it alone. A shell killed with
// SIGKILL cannot give the terminal back, nor restore its modes, so the
// program does, as a shell does when a job ends.
class TerminalHandover {
 public:
  TerminalHandover() : terminal_(isatty(STDIN_FILENO) != 0) {
    if (terminal_) terminal_ = tcgetattr(STDIN_FILENO, &modes_) == 0;
  }
  ~TerminalHandover() { TakeBack(); }
  TerminalHandover(const TerminalHandover&) = delete;
  TerminalHandover& operator=(const TerminalHandover&) = delete;

  bool Terminal() const { return terminal_; }

  // Gives the foreground to the process group `group`, in `modes` when given.
  void GiveTo(pid_t group, const struct termios* modes = nullptr) const {
    if (!terminal_) return;
    NoTerminalStops guard;
    tcsetpgrp(STDIN_FILENO, group);
    if (modes != nullptr) tcsetattr(STDIN_FILENO, TCSADRAIN, modes);
  }

  void TakeBack() const {
    if (!terminal_) return;
    NoTerminalStops guard;
    if (tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
  }

  // Writes a line and waits for one key, the terminal in the modes the
  // program handed over but without echo or line editing.
  void HoldWithLine(const std::string& line) const {
    if (!terminal_) return;
    TakeBack();
    // The line goes below what the child wrote, on the cursor's line when
    // that is empty: a line's width of blanks ends there, at its last
    // column, when the cursor stood at the start of the line, and wraps to
    // the next one otherwise.
    winsize size{};
    std::string text = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0
                           ? std::string(size.ws_col, ' ') + "\r" + line
                           : "\n" + line;
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) return;
    struct termios key = modes_;
    key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    key.c_cc[VMIN] = 1;
    key.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &key);
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
    }
    // The rest of a key's sequence (an arrow key) goes with it.
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
    if (write(STDOUT_FILENO, "\n", 1) < 0) return;
  }

 private:
  bool terminal_;
  struct termios modes_ {};
};

// The ending signals held back while the child is made and recorded, so that
// one that comes meanwhile finds it recorded (see EndRunningChild).
class HoldEndingSignals {
 public:
  HoldEndingSignals() {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGHUP);
    sigprocmask(SIG_BLOCK, &block, &saved_);
  }
  ~HoldEndingSignals() { Release(); }
  HoldEndingSignals(const HoldEndingSignals&) = delete;
  HoldEndingSignals& operator=(const HoldEndingSignals&) = delete;
  // Also called in the child before exec, which keeps the signal mask.
  void Release() const { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_{};
};

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0;
}

// Waits for the child to end. A child stopped (its suspend key) stops the
// program too, so that the shell that started the program gets the terminal,
// as when the two shared a process group; continued, the program gives the
// terminal back to the child and continues it.
int WaitForChild(pid_t child, const TerminalHandover& terminal) {
  int status = 0;
  while (true) {
    if (waitpid(child, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (!WIFSTOPPED(status)) return status;
    struct termios childModes {};
    bool haveModes = terminal.Terminal() && tcgetattr(STDIN_FILENO, &childModes) == 0;
    terminal.TakeBack();
    // The terminal guard's handler stops the program here; where no shell
    // could continue it, the stop is refused and this goes on at once.
    raise(SIGTSTP);
    terminal.GiveTo(child, haveModes ? &childModes : nullptr);
    kill(-child, SIGCONT);
  }
}

uint16_t ForkAndWait(const ExecPlan& plan, int& exitCode) {
  StartupDirectory startup(plan.startupFiles);
  std::vector<std::string> argv = plan.arguments;
  std::vector<std::string> env = plan.environment;
  auto setEnv = [&env](const std::string& name, const std::string& value) {
    std::erase_if(env, [&](const std::string& entry) { return EntryName(entry) == name; });
    env.push_back(name + "=" + value);
  };
  if (!startup.FirstFile().empty()) {
    if (plan.startupVia == StartupVia::kRcFileOption) argv.insert(argv.begin() + 1, {"--rcfile", startup.FirstFile()});
    if (plan.startupVia == StartupVia::kEnvVariable) setEnv("ENV", startup.FirstFile());
    if (plan.startupVia == StartupVia::kZdotdir) setEnv("ZDOTDIR", startup.Directory());
  }
  std::vector<char*> arguments = PointersOf(argv);
  std::vector<char*> environment = PointersOf(env);
  TerminalHandover terminal;
  if (terminal.Terminal() && !plan.reminder.empty()) {
    std::string line = plan.reminder + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
      // The child shows its own output, or fails the same way.
    }
  }
  IgnoreInterrupts ignoring;
  // The child reports a failed exec through this pipe; it closes on success.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return doserr::kNotEnoughMemory;
  HoldEndingSignals holding;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return doserr::kNotEnoughMemory;
  }
  if (child == 0) {
    close(report[0]);
    setpgid(0, 0);
    terminal.GiveTo(getpid());
    ignoring.Restore();
    RestoreWriteSignals();
    holding.Release();
    execve(plan.hostProgram.c_str(), arguments.data(), environment.data());
    int error = errno;
    ssize_t written = write(report[1], &error, sizeof error);
    (void)written;
    _exit(127);
  }
  // Both sides place the child, whichever runs first.
  setpgid(child, child);
  terminal.GiveTo(child);
  SetRunningChild(child);
  holding.Release();
  close(report[1]);
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = WaitForChild(child, terminal);
  SetRunningChild(0);
  if (got == static_cast<ssize_t>(sizeof execError)) return DosCodeOfExecErrno(execError);
  exitCode = ExitCodeOf(status);
  if (plan.holdOnFailure && exitCode != 0)
    terminal.HoldWithLine("[ended with status " + std::to_string(exitCode) + ": press a key for ZENT]");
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
