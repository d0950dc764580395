// Reading a program's terminal output until a text shows: the benchmarks that
// time or measure a peer "until its list is drawn" wait for a name on its
// pseudo-terminal this way.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace zent::bench {

// Reads `master` until `marker` has been written (true), or until the
// program ends or writes nothing for `quietMs` (false). A marker split
// across reads is found: the last bytes read are kept for the next.
inline bool WaitForMarker(int master, const std::string& marker, int quietMs) {
  std::string seen;
  char buffer[65536];
  while (true) {
    pollfd wait{master, POLLIN, 0};
    if (poll(&wait, 1, quietMs) <= 0) return false;
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
    if (seen.find(marker) != std::string::npos) return true;
    if (seen.size() > marker.size()) seen.erase(0, seen.size() - marker.size());
  }
}

// Seconds from starting a program in an 80x25 pseudo-terminal until its
// output shows `marker`; negative when it never does (nothing for `quietMs`).
// `exec` runs in the child, TERM set, and replaces it with the program; the
// program and what it started are killed once the marker shows.
inline double SecondsUntilShown(const std::function<void()>& exec, const std::string& marker, int quietMs) {
  auto start = std::chrono::steady_clock::now();
  winsize size{25, 80, 0, 0};
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    exec();
    _exit(127);
  }
  bool shown = WaitForMarker(master, marker, quietMs);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The child leads a session of its own: its group goes with it.
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return shown ? seconds : -1;
}

}  // namespace zent::bench
