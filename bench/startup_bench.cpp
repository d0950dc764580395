// zent from its start to the main screen and out again (Q, Y) in a directory
// of 10, 200,000 and 1,000,000 files, on the scripted machine, whose clock
// makes the program's pauses cost nothing. ZENT.CFG is in the directory, as
// after the first run there. The figure of interest is each size's time less
// the 10-file time: start-up work that depends on the directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_directories.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "zent/startup.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

void BM_StartToMainScreenAndQuit(benchmark::State& state) {
  int files = static_cast<int>(state.range(0));
  fs::path directory = bench::Directories().Directory(files);
  fs::path saved = fs::current_path();
  fs::current_path(directory);
  platform::MachineConfig config;
  config.drives['C'] = bench::Directories().Base().string();
  fs::path configHome = bench::Directories().Base() / "config home";
  config.environment = {"PATH=", "COMSPEC=/bin/sh", "XDG_CONFIG_HOME=" + configHome.string()};
  config.useProcessEnvironment = false;
  auto runOnce = [&] {
    auto host = std::make_unique<platform::ScriptedHost>();
    host->Type("qy");
    platform::Machine machine(std::move(host), config);
    platform::MachineScope scope(machine);
    return app::RunZent({}) == 0;
  };
  // The first run makes ZENT.CFG in the configuration directory; the timed
  // ones find a copy of it in the directory itself.
  std::error_code ec;
  fs::remove_all(configHome, ec);
  if (!runOnce() || !fs::copy_file(configHome / "zent" / "ZENT.CFG", directory / "ZENT.CFG", ec))
    state.SkipWithError("zent failed");
  for (auto _ : state) {
    if (!runOnce()) state.SkipWithError("zent failed");
  }
  // The other benchmarks count the files of the directory.
  fs::remove(directory / "ZENT.CFG");
  fs::remove_all(configHome, ec);
  fs::current_path(saved);
}
BENCHMARK(BM_StartToMainScreenAndQuit)
    ->Arg(10)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
