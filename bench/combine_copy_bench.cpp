// The combine's copy path (without its pauses), beside cat of the same files
// into one file, in one run, over three sets of text files: 200 files of
// 256 KiB (where the per-file work counts: opening the input, flushing the
// output), 100 files of 10 MiB, and 1 GiB in files of 4 KiB
// to 64 MiB (ZENT_BENCH_COMBINE_MIB sets another total for the last).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_text_corpus.h"

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "runtime/text_file.h"
#include "zent/combine.h"
#include "zent/combine_files.h"

namespace {

namespace fs = std::filesystem;

using Corpus = zent::bench::TextCorpus;
using zent::bench::AddTextFile;

enum class Set { kSmallFiles, kLargeFiles, kMixed };

Corpus MakeCorpus(Set set) {
  Corpus c;
  std::string tmpl = (fs::temp_directory_path() / "zent-combine-XXXXXX").string();
  c.dir = mkdtemp(tmpl.data());
  if (set == Set::kSmallFiles) {
    for (int i = 0; i < 200; ++i) AddTextFile(c, 256u << 10);
  } else if (set == Set::kLargeFiles) {
    for (int i = 0; i < 100; ++i) AddTextFile(c, 10u << 20);
  } else {
    const char* mib = std::getenv("ZENT_BENCH_COMBINE_MIB");
    uint64_t total = (mib ? std::strtoull(mib, nullptr, 10) : 1024ull) << 20;
    while (c.bytes < total)
      for (uint64_t size = 4u << 10; size <= (64u << 20) && c.bytes < total; size *= 2) AddTextFile(c, size);
  }
  return c;
}

Corpus& TheCorpus(Set set) {
  static Corpus corpora[3];
  Corpus& c = corpora[static_cast<int>(set)];
  if (c.dir.empty()) {
    c = MakeCorpus(set);
    static bool cleanup = (std::atexit([] {
                             std::error_code ec;
                             for (Corpus& each : corpora)
                               if (!each.dir.empty()) fs::remove_all(each.dir, ec);
                           }),
                           true);
    (void)cleanup;
  }
  return c;
}

void CatIntoOneFile(benchmark::State& state, Set set) {
  Corpus& c = TheCorpus(set);
  std::string cmd = "cd '" + c.dir.string() + "' && cat";
  for (const auto& n : c.names) cmd += " " + n;
  cmd += " > '" + (c.dir / "CAT.OUT").string() + "'";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  fs::remove(c.dir / "CAT.OUT");
}

// What the combine does, its pauses and progress boxes left out: the output
// opened once for the run; for each tagged file the input opened with its own
// buffer, its lines copied, the input closed and the output flushed.
void CombineCopyPath(benchmark::State& state, Set set) {
  Corpus& c = TheCorpus(set);
  zent::platform::MachineConfig config;
  config.drives['C'] = c.dir.string();
  config.useProcessEnvironment = false;
  fs::path saved = fs::current_path();
  fs::current_path(c.dir);
  zent::platform::Machine machine(std::make_unique<zent::platform::ScriptedHost>(), config);
  zent::platform::MachineScope scope(machine);
  for (auto _ : state) {
    zent::runtime::TextFile out(zent::app::kCombineOutputBuffer);
    zent::runtime::Assign(out, "COMBINE.OUT");
    zent::runtime::Rewrite(out);
    for (const auto& name : c.names) {
      zent::runtime::TextFile in(zent::app::kCombineInputBuffer);
      zent::runtime::Assign(in, name);
      zent::runtime::Reset(in);
      zent::app::CopyLines(in, out);
      zent::runtime::Close(in);
      zent::runtime::Flush(out);
    }
    zent::runtime::Close(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  fs::remove(c.dir / "COMBINE.OUT");
  fs::current_path(saved);
}

void BM_CatSmallFiles(benchmark::State& state) { CatIntoOneFile(state, Set::kSmallFiles); }
void BM_CombineSmallFiles(benchmark::State& state) { CombineCopyPath(state, Set::kSmallFiles); }
void BM_CatLargeFiles(benchmark::State& state) { CatIntoOneFile(state, Set::kLargeFiles); }
void BM_CombineLargeFiles(benchmark::State& state) { CombineCopyPath(state, Set::kLargeFiles); }
void BM_CatMixedFiles(benchmark::State& state) { CatIntoOneFile(state, Set::kMixed); }
void BM_CombineMixedFiles(benchmark::State& state) { CombineCopyPath(state, Set::kMixed); }

BENCHMARK(BM_CatSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CombineSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CatLargeFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CombineLargeFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CatMixedFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CombineMixedFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
