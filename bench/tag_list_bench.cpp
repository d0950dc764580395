// A tag list over one directory of 10,000, 100,000 and 1,000,000 files:
// search, entries, sort and the first page drawn (TagFile opened and left
// with Esc), beside `ls -l` over the same directory in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench_directories.h"
#include "bench_tag_machine.h"
#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

using namespace zent;

// One machine for the run, its drive C: the benchmark directories.
using BenchMachine = bench::TagListMachine;

BenchMachine& Bench() {
  static BenchMachine bench;
  return bench;
}

void RunTagList(benchmark::State& state, bool freshListing) {
  int files = static_cast<int>(state.range(0));
  bench::Directories().Directory(files);
  BenchMachine& bench = Bench();
  if (platform::ChangeDir(bench::BenchDirectories::DosDirectory('C', files)) != 0) state.SkipWithError("no directory");
  for (auto _ : state) {
    if (freshListing) platform::ForgetCachedListings();
    bench.Script().Key(platform::keys::kEsc);
    int tagged = filelist::TagFile("*.* SIZE&DATE");
    benchmark::DoNotOptimize(tagged);
    if (filelist::EntryCount() != files) state.SkipWithError("wrong entry count");
  }
  filelist::FreeEntries();
  state.SetItemsProcessed(state.iterations() * files);
}

// Every list benchmark runs at the same three sizes, three times each, in real time.
void ListSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

// The directory's names read afresh by every list (its first listing in a run).
void BM_TagListFirstPage(benchmark::State& state) { RunTagList(state, true); }
BENCHMARK(BM_TagListFirstPage)->Apply(ListSizes);

// The directory unchanged since the last list: its names come from the listing cache.
void BM_TagListFirstPageCachedNames(benchmark::State& state) { RunTagList(state, false); }
BENCHMARK(BM_TagListFirstPageCachedNames)->Apply(ListSizes);

// `ls -l` over the same directory, its output thrown away.
void BM_LsLong(benchmark::State& state) {
  int files = static_cast<int>(state.range(0));
  std::string command = "ls -l '" + bench::Directories().Directory(files).string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_LsLong)->Apply(ListSizes);

}  // namespace
