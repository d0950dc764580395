// The tag list opened over 100,000 and 1,000,000 files beside the file
// manager a user would pick for such a directory, in the same run, on two
// cores (as `taskset -c 0,1`) and on all of them:
//   BM_TagListOpen        TagFile opened and left with Esc, the directory's
//                         names read afresh (its first list in a run);
//   BM_TagListReopen      the same list again, the names from the listing
//                         cache, sizes, dates and attributes read afresh;
//   BM_NnnListDrawn       nnn started in a pseudo-terminal until its list
//                         shows the first name (skipped where nnn is not
//                         installed);
//   BM_FindPrintf         one getdents and one stat per entry: `find -printf`
//                         of every size and time.
// Arguments: files, cores (0: every core this process may use).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench_directories.h"
#include "bench_pty_marker.h"
#include "bench_tag_machine.h"
#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

using namespace zent;

// Runs the process, and what it starts, on the first `cores` cores while it lives.
class CoreLimit {
 public:
  explicit CoreLimit(int cores) {
    sched_getaffinity(0, sizeof saved_, &saved_);
    if (cores <= 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &set);
        ++taken;
      }
    }
    sched_setaffinity(0, sizeof set, &set);
  }
  ~CoreLimit() { sched_setaffinity(0, sizeof saved_, &saved_); }
  CoreLimit(const CoreLimit&) = delete;
  CoreLimit& operator=(const CoreLimit&) = delete;

 private:
  cpu_set_t saved_;
};

// One machine for the run, its drive C: the benchmark directories.
using ListMachine = bench::TagListMachine;

ListMachine& Lists() {
  static ListMachine lists;
  return lists;
}

void RunTagList(benchmark::State& state, bool reopen) {
  int files = static_cast<int>(state.range(0));
  bench::Directories().Directory(files);
  CoreLimit limit(static_cast<int>(state.range(1)));
  ListMachine& lists = Lists();
  if (platform::ChangeDir(bench::BenchDirectories::DosDirectory('C', files)) != 0) state.SkipWithError("no directory");
  auto open = [&] {
    lists.Script().Key(platform::keys::kEsc);
    benchmark::DoNotOptimize(filelist::TagFile("*.* SIZE&DATE"));
    if (filelist::EntryCount() != files) state.SkipWithError("wrong entry count");
  };
  for (auto _ : state) {
    state.PauseTiming();
    platform::ForgetCachedListings();
    if (reopen) open();
    state.ResumeTiming();
    open();
  }
  filelist::FreeEntries();
  platform::ForgetCachedListings();
  state.SetItemsProcessed(state.iterations() * files);
}

// Seconds from starting a shell command in a pseudo-terminal until its
// output shows `marker`; negative when it never does.
double SecondsUntilShown(const std::string& command, const std::string& marker) {
  return bench::SecondsUntilShown([&] { execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr)); },
                                  marker, 120000);
}

bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

// The benchmark's directory in single quotes for the shell.
std::string Quoted(int files) {
  return std::string("'").append(bench::Directories().Directory(files).string()).append("'");
}

void BM_TagListOpen(benchmark::State& state) { RunTagList(state, false); }
void BM_TagListReopen(benchmark::State& state) { RunTagList(state, true); }

void BM_NnnListDrawn(benchmark::State& state) {
  if (!Installed("nnn")) {
    state.SkipWithError("nnn is not installed: no figure beside the tag list");
    return;
  }
  int files = static_cast<int>(state.range(0));
  std::string command = "cd " + Quoted(files) + " && exec nnn";
  CoreLimit limit(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    double seconds = SecondsUntilShown(command, "f0000000.txt");
    if (seconds < 0) {
      state.SkipWithError("nnn showed no list");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * files);
}

void BM_FindPrintf(benchmark::State& state) {
  int files = static_cast<int>(state.range(0));
  std::string command = "find " + Quoted(files) + " -printf '%s %T@ %f\\n' > /dev/null";
  CoreLimit limit(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("find failed");
  }
  state.SetItemsProcessed(state.iterations() * files);
}

// Two cores, then every core; five runs at 100,000 files, three at 1,000,000,
// each timed on its own, so that the median of the runs is reported beside their mean.
void Runs(benchmark::internal::Benchmark* b, int files, bool manualTime) {
  for (int cores : {2, 0}) b->Args({files, cores});
  b->ArgNames({"files", "cores"})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(files > 100000 ? 3 : 5);
  if (manualTime) b->UseManualTime();
  else b->UseRealTime();
}
void Small(benchmark::internal::Benchmark* b) { Runs(b, 100000, false); }
void Large(benchmark::internal::Benchmark* b) { Runs(b, 1000000, false); }
void SmallDrawn(benchmark::internal::Benchmark* b) { Runs(b, 100000, true); }
void LargeDrawn(benchmark::internal::Benchmark* b) { Runs(b, 1000000, true); }

// Each size's rows one after the other, so that every figure has its peers beside it.
BENCHMARK(BM_TagListOpen)->Apply(Small);
BENCHMARK(BM_TagListReopen)->Apply(Small);
BENCHMARK(BM_NnnListDrawn)->Apply(SmallDrawn);
BENCHMARK(BM_FindPrintf)->Apply(Small);
BENCHMARK(BM_TagListOpen)->Apply(Large);
BENCHMARK(BM_TagListReopen)->Apply(Large);
BENCHMARK(BM_NnnListDrawn)->Apply(LargeDrawn);
BENCHMARK(BM_FindPrintf)->Apply(Large);

}  // namespace
