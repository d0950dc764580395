#include "platform/host/terminal/terminal_guard.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/machine/ending_signal_files.h"
#include "platform/machine/running_child.h"

namespace zent::platform::terminal_guard {
namespace {

constexpr size_t kLeaveCapacity = 512;

// Everything a signal handler touches: plain data, written before the
// handlers are armed or through atomics.
struct GuardState {
  int inFd = -1;
  int outFd = -1;
  termios original{};
  bool haveOriginal = false;
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t speaker = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  // Two buffers so that a handler always reads a complete leave sequence.
  char leave[2][kLeaveCapacity] = {};
  std::atomic<size_t> leaveLength[2] = {0, 0};
  std::atomic<int> current{0};
  int wake[2] = {-1, -1};
  bool handlersInstalled = false;
  struct sigaction previous[NSIG] = {};
};

GuardState gGuard;

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// Async-signal-safe: only write, ioctl and tcsetattr.
void RestoreNow() {
  if (!gGuard.armed) return;
  gGuard.armed = 0;
  int index = gGuard.current.load();
  WriteAll(gGuard.outFd, gGuard.leave[index], gGuard.leaveLength[index].load());
  if (gGuard.speaker) ioctl(gGuard.outFd, KIOCSOUND, 0);
  tcsetattr(gGuard.inFd, TCSADRAIN, &gGuard.original);
}

void RestoreAtExit() { RestoreNow(); }

// A child that runs while the program ends goes first (see EndRunningChild);
// the terminal then returns to the modes it was found in, as it would from
// full-screen mode. Async-signal-safe.
void EndChildNow() {
  if (EndRunningChild(gGuard.inFd) && gGuard.haveOriginal) tcsetattr(gGuard.inFd, TCSADRAIN, &gGuard.original);
}

// Wakes a poll on WakeFd(). Async-signal-safe.
void Wake() {
  char byte = 1;
  if (gGuard.wake[1] >= 0) {
    ssize_t ignored = write(gGuard.wake[1], &byte, 1);
    (void)ignored;
  }
}

// Restores the terminal and removes the files that must not outlive the
// process, then lets the signal do what it did before (end the process, dump
// core, or reach a sanitizer's own handler).
void OnEndingSignal(int signal) {
  int savedErrno = errno;
  EndChildNow();
  RestoreNow();
  RemoveEndingSignalFiles();
  sigaction(signal, &gGuard.previous[signal], nullptr);
  raise(signal);
  errno = savedErrno;
}

void OnStop(int signal);

void SetStopHandler(void (*handler)(int)) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, nullptr);
}

// SIGTSTP: the terminal goes back as at exit, then the process stops as the
// signal's default would have it. It goes on here once continued (or at once
// when the system refuses to stop it, as for a program without a job-control
// shell); the host then takes the terminal again and draws everything.
void OnStop(int) {
  int savedErrno = errno;
  RestoreNow();
  SetStopHandler(SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  SetStopHandler(OnStop);
  gGuard.continued = 1;
  Wake();
  errno = savedErrno;
}

// SIGCONT, also after a SIGSTOP that could not be caught: the terminal may
// have been changed meanwhile, so the host takes it again.
void OnContinue(int) {
  int savedErrno = errno;
  gGuard.continued = 1;
  Wake();
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  gGuard.resized = 1;
  Wake();
  errno = savedErrno;
}

void InstallHandlers() {
  if (gGuard.handlersInstalled) return;
  gGuard.handlersInstalled = true;
  if (pipe2(gGuard.wake, O_NONBLOCK | O_CLOEXEC) != 0) gGuard.wake[0] = gGuard.wake[1] = -1;
  std::atexit(RestoreAtExit);

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  // Signals sent from outside; one that the parent made us ignore stays ignored.
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    gGuard.previous[signal] = old;
    sigaction(signal, &action, nullptr);
  }
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    sigaction(signal, &action, &gGuard.previous[signal]);
  }
  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = OnResize;
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, nullptr);
  struct sigaction stop {};
  sigaction(SIGTSTP, nullptr, &stop);
  // Job control that the parent switched off (SIGTSTP ignored) stays off.
  if (stop.sa_handler != SIG_IGN) SetStopHandler(OnStop);
  struct sigaction resume = resize;
  resume.sa_handler = OnContinue;
  sigaction(SIGCONT, &resume, nullptr);
}

}  // namespace

bool Enter(int inFd, int outFd) {
  termios state{};
  if (tcgetattr(inFd, &state) != 0) return false;
  gGuard.inFd = inFd;
  gGuard.outFd = outFd;
  // The state to return to is the one found at the first start, whatever a
  // child left behind later.
  if (!gGuard.haveOriginal) {
    gGuard.original = state;
    gGuard.haveOriginal = true;
  }
  termios raw = gGuard.original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  InstallHandlers();
  if (tcsetattr(inFd, TCSADRAIN, &raw) != 0) return false;
  gGuard.armed = 1;
  return true;
}

void SetLeaveBytes(std::string_view bytes) {
  int next = 1 - gGuard.current.load();
  size_t length = bytes.size() < kLeaveCapacity ? bytes.size() : kLeaveCapacity;
  std::memcpy(gGuard.leave[next], bytes.data(), length);
  gGuard.leaveLength[next].store(length);
  gGuard.current.store(next);
}

void Leave(std::string_view bytes) {
  SetLeaveBytes(bytes);
  if (gGuard.armed) {
    RestoreNow();
  } else if (gGuard.outFd >= 0) {
    WriteAll(gGuard.outFd, bytes.data(), bytes.size());
  }
}

void SetConsoleSpeaker(bool inUse) { gGuard.speaker = inUse ? 1 : 0; }

int WakeFd() { return gGuard.wake[0]; }

void Suspend() { kill(0, SIGTSTP); }

bool TakeContinued() {
  if (!gGuard.continued) return false;
  gGuard.continued = 0;
  return true;
}

void EndAsHangUp() {
  EndChildNow();
  RestoreNow();
  RemoveEndingSignalFiles();
  // Whatever the parent made of SIGHUP (nohup ignores it), the program ends
  // as the default hang-up ends it.
  struct sigaction hangUp {};
  sigemptyset(&hangUp.sa_mask);
  hangUp.sa_handler = SIG_DFL;
  sigaction(SIGHUP, &hangUp, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGHUP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

bool TakeResize() {
  char buffer[64];
  if (gGuard.wake[0] >= 0)
    while (read(gGuard.wake[0], buffer, sizeof buffer) > 0) {
    }
  if (!gGuard.resized) return false;
  gGuard.resized = 0;
  return true;
}

}  // namespace zent::platform::terminal_guard
