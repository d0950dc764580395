// zent's first start in a large directory beside `ls -f` of it, in the same
// run: zent from its start to the main screen and out again (Q, Y) on the
// scripted machine, whose clock makes the start's pauses cost nothing, in a
// directory of 10, 100,000 and 1,000,000 files, once with no ZENT.CFG
// anywhere (it is made in the configuration directory, and removed again
// before the next start) and once with ZENT.CFG in the directory. The
// figure of interest is each size's time less the 10-file time (the work
// that depends on the directory), against `ls -f`'s time for it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench_directories.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "zent/startup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace zent;

// How long a directory must stand unchanged before its search result is
// kept within one start (the programs' own margin, plus a little).
constexpr auto kSettle = std::chrono::milliseconds(2100);

bool ListDirectory(const fs::path& directory) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string dir = directory.string();
  char ls[] = "ls", f[] = "-f";
  char* argv[] = {ls, f, dir.data(), nullptr};
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_LsF(benchmark::State& state) {
  fs::path directory = bench::Directories().Directory(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ListDirectory(directory)) state.SkipWithError("ls -f failed");
  }
}

void BM_FirstStart(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const bool withConfig = state.range(1) != 0;
  fs::path directory = bench::Directories().Directory(files);
  fs::path configHome = bench::Directories().Base() / "first start config";
  fs::path made = configHome / "zent" / "ZENT.CFG";
  std::error_code ec;
  fs::remove_all(configHome, ec);
  fs::path saved = fs::current_path();
  fs::current_path(directory);
  platform::MachineConfig config;
  config.drives['C'] = bench::Directories().Base().string();
  config.environment = {"PATH=", "COMSPEC=/bin/sh", "XDG_CONFIG_HOME=" + configHome.string()};
  config.useProcessEnvironment = false;
  auto runOnce = [&] {
    auto host = std::make_unique<platform::ScriptedHost>();
    host->Type("qy");
    platform::Machine machine(std::move(host), config);
    platform::MachineScope scope(machine);
    return app::RunZent({}) == 0;
  };
  // A record made by zent itself, put in the directory for the runs with one.
  if (!runOnce() || !fs::exists(made)) state.SkipWithError("zent failed");
  if (withConfig) fs::copy_file(made, directory / "ZENT.CFG", fs::copy_options::overwrite_existing, ec);
  fs::remove(made, ec);
  std::this_thread::sleep_for(kSettle);
  for (auto _ : state) {
    if (!runOnce()) state.SkipWithError("zent failed");
    state.PauseTiming();
    if (withConfig == fs::exists(made)) state.SkipWithError("the configuration was not where it belongs");
    fs::remove(made, ec);
    state.ResumeTiming();
  }
  fs::remove(directory / "ZENT.CFG", ec);
  fs::remove_all(configHome, ec);
  fs::current_path(saved);
}

BENCHMARK(BM_FirstStart)
    ->ArgsProduct({{10, 100000, 1000000}, {0, 1}})
    ->ArgNames({"files", "cfg"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_LsF)->Arg(10)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
