// Peak memory of a process that shows the tag list of 1,000,000 files whose
// names are all long (42 characters, each taking an alias), beside `ls -l`
// of the same directory and nnn showing it (where installed), each a fresh
// child whose peak resident set the kernel reports (counter peak_MB),
// measured by zent_list_memory_child, built beside this program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_directories.h"
#include "bench_peak_memory.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

constexpr int kFiles = 1000000;

// The directory, made once under the benchmark directories' base.
fs::path LongNames() {
  fs::path directory = bench::Directories().Base() / "L1000000";
  fs::path marker = bench::Directories().Base() / "L1000000.complete";
  if (fs::exists(marker)) return directory;
  std::error_code ec;
  fs::remove_all(directory, ec);
  fs::create_directories(directory);
  char name[96];
  for (int i = 0; i < kFiles; ++i) {
    std::snprintf(name, sizeof name, "photo from the summer holiday %07d.jpeg", i);
    int fd = open((directory / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, i % 100) != 0) std::abort();
    close(fd);
  }
  std::ofstream(marker.string()) << "";
  return directory;
}

void Report(benchmark::State& state, double peak) { bench::ReportPeak(state, peak, kFiles); }

void BM_PeakWithTagListShownLongNames(benchmark::State& state) {
  fs::path directory = LongNames();
  double peak = 0;
  for (auto _ : state) peak = bench::PeakOf(bench::MemoryHelper() + " list '" + directory.string() + "'");
  Report(state, peak);
}
BENCHMARK(BM_PeakWithTagListShownLongNames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PeakOfNnnLongNames(benchmark::State& state) {
  if (std::system("command -v nnn > /dev/null 2>&1") != 0) {
    state.SkipWithError("nnn is not installed: no figure beside the tag list");
    return;
  }
  fs::path directory = LongNames();
  double peak = 0;
  // nnn runs in the directory until its list shows the first name.
  for (auto _ : state)
    peak = bench::PeakOf("sh -c 'cd \"$1\" && exec nnn' nnn '" + directory.string() + "'", "'holiday 0000000.jpeg'");
  Report(state, peak);
}
BENCHMARK(BM_PeakOfNnnLongNames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PeakOfLsLongLongNames(benchmark::State& state) {
  fs::path directory = LongNames();
  double peak = 0;
  for (auto _ : state) peak = bench::PeakOf("ls -l '" + directory.string() + "'");
  Report(state, peak);
}
BENCHMARK(BM_PeakOfLsLongLongNames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
