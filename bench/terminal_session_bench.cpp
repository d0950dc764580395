// zent on a pseudo-terminal of 80 x 25 beside references measured in the
// same run: a plain ncurses program with a screen of the same make
// (zent_reference_curses), and the file managers mc and nnn where they are
// installed (skipped where not). For each, under four terminal types (one
// that can repeat a character, three that cannot, one of them of eight
// colours, where leaving bold takes a full reset), the counters
// give what a slow link pays and what an idle program costs:
//   wakeups_per_s  how often the program woke while idle on its main screen
//                  (voluntary context switches of the process over 5 seconds),
//   idle_bytes_per_s  what it wrote meanwhile (the clock),
//   redraw_bytes   a full redraw (SIGWINCH for zent and nnn, Ctrl-L for the others),
//   dialog_bytes   opening the quit question, close_bytes closing it (F10
//                  and "n" in mc; nnn asks no question, so none there).
// Run with --benchmark_repetitions=3 for medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kIdleSeconds = 5;
constexpr int kSettleSeconds = 3;
constexpr int kQuietMs = 400;

fs::path BuildDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

class Session {
 public:
  Session(const fs::path& program, const char* argument, const char* term, const fs::path& home) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      clearenv();
      setenv("TERM", term, 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("PATH", "/usr/bin:/bin", 1);
      setenv("HOME", home.c_str(), 1);
      if (chdir(home.c_str()) != 0) _exit(127);
      if (argument != nullptr) execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
      else execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Session() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Send(const std::string& bytes) {
    if (write(fd_, bytes.data(), bytes.size()) < 0) return;
  }

  // What the program writes until it has been quiet for `quietMs`.
  size_t Drain(int quietMs, int limitMs = 3000) {
    size_t total = 0;
    auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) break;
      char buffer[65536];
      ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
    return total;
  }

  // Everything written for `seconds` seconds.
  size_t ReadFor(int seconds) {
    size_t total = 0;
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[65536];
      ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
    return total;
  }

  // The process's voluntary context switches so far: each sleep after a wake-up is one.
  long ContextSwitches() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return 0;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

struct Subject {
  const char* program;   // a name in the build directory, or an absolute path
  const char* argument;  // one argument, or none
  const char* redraw;    // the keys that redraw the screen; none: SIGWINCH
  const char* question;  // the keys that open the quit question, and close it; none: no question
  const char* answer;
};
// clang-format off
constexpr Subject kSubjects[] = {
    {"zent", nullptr, nullptr, "q", "n"},
    {"zent_reference_curses", nullptr, "\x0c", "q", "n"},
    {"/usr/bin/mc", "-u", "\x0c", "\x1b[21~", "n"},  // without its subshell
    {"/usr/bin/nnn", nullptr, nullptr, nullptr, nullptr},
};
// clang-format on
constexpr const char* kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "screen"};

void BM_TerminalSession(benchmark::State& state) {
  const Subject& subject = kSubjects[state.range(0)];
  const char* term = kTerms[state.range(1)];
  fs::path program = subject.program[0] == '/' ? fs::path(subject.program) : BuildDirectory() / subject.program;
  if (!fs::exists(program)) {
    state.SkipWithError("program not built or not installed");
    return;
  }
  fs::path home = fs::temp_directory_path() / ("Zent Session Bench " + std::to_string(getpid()));
  fs::create_directories(home);
  double wakeups = 0, idleBytes = 0, redraw = 0, dialog = 0, closing = 0;
  for (auto _ : state) {
    Session session(program, subject.argument, term, home);
    if (!session.Started()) {
      state.SkipWithError("no pseudo-terminal");
      break;
    }
    // zent's first run in a directory shows a note for two seconds: wait it out.
    session.ReadFor(kSettleSeconds);
    long before = session.ContextSwitches();
    idleBytes = static_cast<double>(session.ReadFor(kIdleSeconds)) / kIdleSeconds;
    wakeups = static_cast<double>(session.ContextSwitches() - before) / kIdleSeconds;
    if (subject.redraw != nullptr) session.Send(subject.redraw);
    else kill(session.Pid(), SIGWINCH);
    redraw = static_cast<double>(session.Drain(kQuietMs));
    if (subject.question != nullptr) {
      session.Send(subject.question);
      dialog = static_cast<double>(session.Drain(kQuietMs));
      session.Send(subject.answer);
      closing = static_cast<double>(session.Drain(kQuietMs));
    }
  }
  fs::remove_all(home);
  state.counters["wakeups_per_s"] = wakeups;
  state.counters["idle_bytes_per_s"] = idleBytes;
  state.counters["redraw_bytes"] = redraw;
  state.counters["dialog_bytes"] = dialog;
  state.counters["close_bytes"] = closing;
  state.SetLabel(fs::path(subject.program).filename().string() + " " + term);
}
BENCHMARK(BM_TerminalSession)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->ArgNames({"program", "term"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
