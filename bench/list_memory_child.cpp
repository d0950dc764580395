// The helper of the list memory benchmark, two commands in one program:
//   list DIR        shows the tag list of a combine over DIR (drive C: its
//                   parent) and leaves it with Esc; exit code 0 when the list
//                   held at least one entry.
//   peak CMD ARG... runs CMD with its output thrown away and prints its peak
//                   resident set in bytes (-1 when it failed).
//   shown MARKER CMD ARG...
//                   runs CMD in an 80x25 pseudo-terminal until its output
//                   shows MARKER (a full-screen program's list drawn), ends
//                   it and prints its peak resident set (-1 when MARKER never
//                   showed within two minutes).
// A child's peak as the kernel reports it starts from its parent's resident
// set at the fork, so the benchmark, whose own set is large, measures through
// `peak`, a small process.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_pty_marker.h"
#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

int ShowList(const std::filesystem::path& directory) {
  using namespace zent;
  platform::MachineConfig config;
  config.drives['C'] = directory.parent_path().string();
  config.useProcessEnvironment = false;
  auto host = std::make_unique<platform::ScriptedHost>();
  host->Key(platform::keys::kEsc);
  platform::Machine machine(std::move(host), config);
  platform::MachineScope scope(machine);
  if (platform::ChangeDir("C:\\" + directory.filename().string()) != 0) return 1;
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  filelist::TagFile("*.* SIZE&DATE");
  return filelist::EntryCount() > 0 ? 0 : 1;
}

int PrintPeak(char** argv) {
  pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  bool ok = wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::printf("%lld\n", ok ? static_cast<long long>(usage.ru_maxrss) * 1024 : -1LL);
  return 0;
}

int PrintPeakUntilShown(const std::string& marker, char** argv) {
  winsize size{25, 80, 0, 0};
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return 1;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  bool shown = zent::bench::WaitForMarker(master, marker, 120000);
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  bool ok = wait4(pid, &status, 0, &usage) == pid && shown;
  close(master);
  std::printf("%lld\n", ok ? static_cast<long long>(usage.ru_maxrss) * 1024 : -1LL);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "list") == 0) return ShowList(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "peak") == 0) return PrintPeak(argv + 2);
  if (argc >= 4 && std::strcmp(argv[1], "shown") == 0) return PrintPeakUntilShown(argv[2], argv + 3);
  std::fprintf(stderr, "usage: %s list DIR | peak CMD [ARG...] | shown MARKER CMD [ARG...]\n", argv[0]);
  return 2;
}
