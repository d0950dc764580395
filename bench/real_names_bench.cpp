// The first-letter search of a tag list in the real-names view, over a
// directory of 10,000 and 100,000 files, beside the same search in the DOS
// view in the same run: the list opened, a letter that no name begins with
// (the search walks every entry and comes back), Esc. The list opened and left
// with Esc alone is the base both are measured against.
#include <benchmark/benchmark.h>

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
using NamesMachine = bench::TagListMachine;

NamesMachine& Names() {
  static NamesMachine names;
  return names;
}

void RunSearch(benchmark::State& state, bool realNames, bool search) {
  int files = static_cast<int>(state.range(0));
  bench::Directories().Directory(files);
  NamesMachine& names = Names();
  if (platform::ChangeDir(bench::BenchDirectories::DosDirectory('C', files)) != 0) state.SkipWithError("no directory");
  filelist::RealNamesView() = realNames;
  for (auto _ : state) {
    if (search) names.Script().Type("q");
    names.Script().Key(platform::keys::kEsc);
    int tagged = filelist::TagFile("*.* SIZE&DATE");
    benchmark::DoNotOptimize(tagged);
    if (filelist::EntryCount() != files) state.SkipWithError("wrong entry count");
  }
  filelist::FreeEntries();
  filelist::RealNamesView() = false;
  state.SetItemsProcessed(state.iterations() * files);
}

void SearchSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

void BM_LetterSearchDosNames(benchmark::State& state) { RunSearch(state, false, true); }
BENCHMARK(BM_LetterSearchDosNames)->Apply(SearchSizes);

void BM_LetterSearchRealNames(benchmark::State& state) { RunSearch(state, true, true); }
BENCHMARK(BM_LetterSearchRealNames)->Apply(SearchSizes);

void BM_OpenAndEscRealNames(benchmark::State& state) { RunSearch(state, true, false); }
BENCHMARK(BM_OpenAndEscRealNames)->Apply(SearchSizes);

}  // namespace
