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
#include "bench_peak_memory.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

void Report(benchmark::State& state, double peak) {
  bench::ReportPeak(state, peak, static_cast<double>(state.range(0)));
}

void BM_PeakWithTagListShown(benchmark::State& state) {
  fs::path directory = bench::Directories().Directory(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) peak = bench::PeakOf(bench::MemoryHelper() + " list '" + directory.string() + "'");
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
  for (auto _ : state) peak = bench::PeakOf("ls -l '" + directory.string() + "'");
  Report(state, peak);
}
BENCHMARK(BM_PeakOfLsLong)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
