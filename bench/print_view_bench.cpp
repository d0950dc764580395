// Print and the quick view beside cat, in one run. Print of a 1 GiB text
// file to a printer that is a file (ZENT_BENCH_PRINT_MIB sets another size)
// beside `cat` of the same file into a file; the quick view's first showing
// of a 20 GiB sparse one-line file beside `head -c 64K` of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "runtime/text_file.h"
#include "zent/print_feed.h"
#include "zent/printer.h"
#include "zent/quick_view_lines.h"

namespace {

namespace fs = std::filesystem;

struct Files {
  fs::path dir;
  fs::path text;    // lines of 20 to 99 characters with CR LF
  fs::path sparse;  // one line, then a hole to 20 GiB
  uint64_t textBytes = 0;
};

// Removes the files' directory when the program ends (they are GiBs).
struct RemovedAtExit {
  fs::path dir;
  ~RemovedAtExit() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

Files& TheFiles() {
  // Made before the files, so that it outlives them.
  static RemovedAtExit removed;
  static Files files = [] {
    Files f;
    std::string tmpl = (fs::temp_directory_path() / "zent-print-view-XXXXXX").string();
    f.dir = mkdtemp(tmpl.data());
    removed.dir = f.dir;
    std::string block;
    for (int i = 0; block.size() < (1u << 20); ++i) {
      block.append(20 + (i * 37) % 80, static_cast<char>('a' + i % 26));
      block += "\r\n";
    }
    const char* mib = std::getenv("ZENT_BENCH_PRINT_MIB");
    uint64_t total = (mib ? std::strtoull(mib, nullptr, 10) : 1024ull) << 20;
    f.text = f.dir / "TEXT.TXT";
    std::ofstream out(f.text, std::ios::binary);
    for (; f.textBytes < total; f.textBytes += block.size())
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.close();
    f.sparse = f.dir / "SPARSE.TXT";
    std::ofstream(f.sparse, std::ios::binary) << "The one line of a sparse file";
    fs::resize_file(f.sparse, 20ull << 30);
    return f;
  }();
  return files;
}

void BM_CatTextToFile(benchmark::State& state) {
  Files& f = TheFiles();
  std::string cmd = "cat '" + f.text.string() + "' > '" + (f.dir / "CAT.OUT").string() + "'";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cat failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.textBytes));
  fs::remove(f.dir / "CAT.OUT");
}

// What Print does for one file, its pause and progress box left out: open
// the file with its buffer and feed its lines to the printer, here a file.
void BM_PrintTextToFile(benchmark::State& state) {
  Files& f = TheFiles();
  zent::platform::MachineConfig config;
  config.drives['C'] = f.dir.string();
  config.useProcessEnvironment = false;
  config.printerPath = (f.dir / "LPT1.OUT").string();
  fs::path saved = fs::current_path();
  fs::current_path(f.dir);
  zent::platform::Machine machine(std::make_unique<zent::platform::ScriptedHost>(), config);
  zent::platform::MachineScope scope(machine);
  zent::app::OpenPrinter();
  for (auto _ : state) {
    // Emptied as the shell empties cat's output.
    fs::resize_file(config.printerPath, 0);
    zent::runtime::TextFile in(zent::app::kPrintInputBuffer);
    zent::runtime::Assign(in, "TEXT.TXT");
    zent::runtime::Reset(in);
    if (zent::app::PrintText(in) != zent::app::PrintOutcome::kPrinted) state.SkipWithError("print failed");
    zent::runtime::Close(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.textBytes));
  fs::remove(config.printerPath);
  fs::current_path(saved);
}

void BM_HeadOfSparseFile(benchmark::State& state) {
  Files& f = TheFiles();
  std::string cmd = "head -c 65536 '" + f.sparse.string() + "' > /dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("head failed");
}

// The quick view up to its first showing of the lines: open the file, read
// the first step, make the lines to show.
void BM_QuickViewOfSparseFile(benchmark::State& state) {
  Files& f = TheFiles();
  zent::platform::MachineConfig config;
  config.drives['C'] = f.dir.string();
  config.useProcessEnvironment = false;
  fs::path saved = fs::current_path();
  fs::current_path(f.dir);
  zent::platform::Machine machine(std::make_unique<zent::platform::ScriptedHost>(), config);
  zent::platform::MachineScope scope(machine);
  for (auto _ : state) {
    zent::runtime::TextFile in(zent::app::kViewBuffer);
    zent::runtime::Assign(in, "SPARSE.TXT");
    zent::runtime::Reset(in);
    zent::app::ViewLineReader reader(in);
    reader.Step();
    benchmark::DoNotOptimize(reader.Lines());
    zent::runtime::Close(in);
  }
  fs::current_path(saved);
}

BENCHMARK(BM_CatTextToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PrintTextToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_HeadOfSparseFile)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_QuickViewOfSparseFile)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
