// The combine's copy path (without its pauses) over 1 GiB of text in files of
// 4 KiB to 64 MiB, beside cat of the same files into one file, in one run.
// ZENT_BENCH_COMBINE_MIB sets another total.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/host/scripted/scripted_host.h"
#include "runtime/text_file.h"
#include "zent/combine.h"
#include "zent/combine_files.h"

namespace {

namespace fs = std::filesystem;

struct Corpus {
  fs::path dir;
  std::vector<std::string> names;
  uint64_t bytes = 0;
};

Corpus& TheCorpus() {
  static Corpus corpus = [] {
    Corpus c;
    const char* mib = std::getenv("ZENT_BENCH_COMBINE_MIB");
    uint64_t total = (mib ? std::strtoull(mib, nullptr, 10) : 1024ull) << 20;
    std::string tmpl = (fs::temp_directory_path() / "zent-combine-XXXXXX").string();
    c.dir = mkdtemp(tmpl.data());
    // Lines of 20 to 99 characters with CR LF, as text files of the kind have.
    std::string block;
    for (int i = 0; block.size() < (1u << 20); ++i) {
      block.append(20 + (i * 37) % 80, static_cast<char>('a' + i % 26));
      block += "\r\n";
    }
    int n = 0;
    while (c.bytes < total) {
      for (uint64_t size = 4u << 10; size <= (64u << 20) && c.bytes < total; size *= 2) {
        std::string name = "F" + std::to_string(n++) + ".TXT";
        std::ofstream out(c.dir / name, std::ios::binary);
        for (uint64_t left = size; left > 0;) {
          uint64_t piece = std::min<uint64_t>(left, block.size());
          out.write(block.data(), static_cast<std::streamsize>(piece));
          left -= piece;
        }
        c.names.push_back(name);
        c.bytes += size;
      }
    }
    std::atexit([] { fs::remove_all(TheCorpus().dir); });
    return c;
  }();
  return corpus;
}

void BM_CatIntoOneFile(benchmark::State& state) {
  Corpus& c = TheCorpus();
  std::string cmd = "cd '" + c.dir.string() + "' && cat";
  for (const auto& n : c.names) cmd += " " + n;
  cmd += " > '" + (c.dir / "CAT.OUT").string() + "'";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  fs::remove(c.dir / "CAT.OUT");
}

void BM_CombineCopyPath(benchmark::State& state) {
  Corpus& c = TheCorpus();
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
    zent::runtime::Close(out);
    for (const auto& name : c.names) {
      zent::runtime::TextFile in(zent::app::kCombineInputBuffer);
      zent::runtime::Assign(out, "COMBINE.OUT");
      zent::runtime::Append(out);
      zent::runtime::Assign(in, name);
      zent::runtime::Reset(in);
      zent::app::CopyLines(in, out);
      zent::runtime::Close(in);
      zent::runtime::Close(out);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  fs::remove(c.dir / "COMBINE.OUT");
  fs::current_path(saved);
}

BENCHMARK(BM_CatIntoOneFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CombineCopyPath)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
