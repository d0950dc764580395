#include "platform/machine/running_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace zent::platform {
namespace {

constexpr int kGraceMs = 2000;
constexpr int kStepMs = 10;

std::atomic<pid_t> gRunning{0};

void SleepMs(int ms) {
  timespec pause{0, static_cast<long>(ms) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// True once the group has no member left; the leader is reaped on the way.
bool GroupGone(pid_t group, bool& reaped) {
  if (!reaped) {
    int status = 0;
    pid_t got = waitpid(group, &status, WNOHANG);
    reaped = got == group || (got < 0 && errno == ECHILD);
  }
  return reaped && kill(-group, 0) != 0 && errno == ESRCH;
}

}  // namespace

void SetRunningChild(pid_t child) { gRunning.store(child); }

bool EndRunningChild(int terminalFd) {
  pid_t group = gRunning.exchange(0);
  if (group <= 0) return false;
  int savedErrno = errno;
  // A hang-up is what a shell passes on to its jobs before it goes, and what
  // an interactive shell ends on (it ignores SIGTERM).
  kill(-group, SIGHUP);
  kill(-group, SIGCONT);
  bool reaped = false;
  int waited = 0;
  while (!GroupGone(group, reaped) && waited < kGraceMs) {
    SleepMs(kStepMs);
    waited += kStepMs;
  }
  if (!GroupGone(group, reaped)) {
    kill(-group, SIGKILL);
    if (!reaped) {
      int status = 0;
      while (waitpid(group, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  if (terminalFd >= 0) {
    // From the background this would stop the program with SIGTTOU.
    sigset_t block, saved;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &saved);
    if (tcgetpgrp(terminalFd) != getpgrp()) tcsetpgrp(terminalFd, getpgrp());
    sigprocmask(SIG_SETMASK, &saved, nullptr);
  }
  errno = savedErrno;
  return true;
}

}  // namespace zent::platform
