// Peak memory of a process that shows the tag list of a directory of 100,000
// and 1,000,000 files (TagFile opened and left with Esc), beside `ls -l` of
// the same directory, each a fresh child whose peak resident set the kernel
// reports (counter peak_MB), measured by zent_list_memory_child, built
// beside this program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_directories.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

// The helper program beside this one.
std::string Helper() { return (fs::read_symlink("/proc/self/exe").parent_path() / "zent_list_memory_child").string(); }

// The peak resident set of a command in bytes, measured by the helper; -1 when it failed.
double PeakOf(const std::string& command) {
  std::FILE* pipe = popen((Helper() + " peak " + command).c_str(), "r");
  if (pipe == nullptr) return -1;
  long long peak = -1;
  if (std::fscanf(pipe, "%lld", &peak) != 1) peak = -1;
  if (pclose(pipe) != 0) return -1;
  return static_cast<double>(peak);
}

void Report(benchmark::State& state, double peak) {
  if (peak < 0) state.SkipWithError("the child failed");
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_bytes_per_file"] = peak / static_cast<double>(state.range(0));
}

void BM_PeakWithTagListShown(benchmark::State& state) {
  fs::path directory = bench::Directories().Directory(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) peak = PeakOf(Helper() + " list '" + directory.string() + "'");
  Report(state, peak);
}
BENCHMARK(BM_PeakWithTagListShown)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_PeakOfLsLong(benchmark::State& state) {
  fs::path directory = bench::Directories().Directory(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) peak = PeakOf("ls -l '" + directory.string() + "'");
  Report(state, peak);
}
BENCHMARK(BM_PeakOfLsLong)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
