// The peak resident set of a command, as the list memory benchmarks take it:
// measured by the helper program zent_list_memory_child beside the benchmark.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zent::bench {

// The helper program beside this one.
inline std::string MemoryHelper() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zent_list_memory_child").string();
}

// The peak resident set of a command in bytes, measured by the helper; -1
// when it failed. With a marker (quoted for the shell), the command runs in
// a pseudo-terminal until its output shows the marker.
inline double PeakOf(const std::string& command, const std::string& shownMarker = "") {
  std::string how =
      shownMarker.empty() ? std::string(" peak ") : std::string(" shown ").append(shownMarker).append(" ");
  std::FILE* pipe = popen((MemoryHelper() + how + command).c_str(), "r");
  if (pipe == nullptr) return -1;
  long long peak = -1;
  if (std::fscanf(pipe, "%lld", &peak) != 1) peak = -1;
  if (pclose(pipe) != 0) return -1;
  return static_cast<double>(peak);
}

// The peak as the benchmark's counters, in all and per file listed.
inline void ReportPeak(benchmark::State& state, double peak, double files) {
  if (peak < 0) state.SkipWithError("the child failed");
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_bytes_per_file"] = peak / files;
}

}  // namespace zent::bench
