// Find first / find next over a directory of 100,000 host files, a third of
// them with names that need aliases, beside a plain readdir + stat pass over
// the same directory in the same run.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

namespace fs = std::filesystem;
using namespace zent::platform;

constexpr int kFiles = 100000;

// The directory, made once for the whole run and removed at exit.
class BigDirectory {
 public:
  BigDirectory() {
    std::string tmpl = (fs::temp_directory_path() / "zent-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    base_ = tmpl;
    directory_ = base_ / "BIG";
    fs::create_directories(directory_);
    char name[64];
    for (int i = 0; i < kFiles; ++i) {
      if (i % 3 == 2) std::snprintf(name, sizeof name, "long file name %06d.text", i);
      else std::snprintf(name, sizeof name, "f%06d.txt", i);
      int fd = open((directory_ / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) std::abort();
      close(fd);
    }
    MachineConfig config;
    config.drives['C'] = base_.string();
    machine_ = std::make_unique<Machine>(std::make_unique<ScriptedHost>(), config);
    scope_ = std::make_unique<MachineScope>(*machine_);
  }
  ~BigDirectory() {
    scope_.reset();
    machine_.reset();
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  const fs::path& Directory() const { return directory_; }

 private:
  fs::path base_, directory_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<MachineScope> scope_;
};

BigDirectory& Big() {
  static BigDirectory big;
  return big;
}

void BM_ReaddirStat(benchmark::State& state) {
  const std::string directory = Big().Directory().string();
  for (auto _ : state) {
    DIR* dir = opendir(directory.c_str());
    int count = 0;
    while (dirent* entry = readdir(dir)) {
      struct stat info {};
      if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0) ++count;
      benchmark::DoNotOptimize(info.st_size);
    }
    closedir(dir);
    if (count != kFiles + 2) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReaddirStat)->Unit(benchmark::kMillisecond);

void FindAll(benchmark::State& state, bool cached) {
  Big();
  SetListingTrustMargin(cached ? 0 : 2'000'000'000);
  for (auto _ : state) {
    if (!cached) ForgetCachedListings();
    SearchRec rec;
    int count = 0;
    for (uint16_t code = FindFirst("C:\\BIG\\*.*", 0x16, rec); code == 0; code = FindNext(rec)) ++count;
    if (count != kFiles + 2) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(rec.size);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

// Every pass reads the directory and makes its names and aliases afresh.
void BM_FindFirstNextListingRead(benchmark::State& state) { FindAll(state, false); }
BENCHMARK(BM_FindFirstNextListingRead)->Unit(benchmark::kMillisecond);

// The directory is unchanged: its listing comes from the cache.
void BM_FindFirstNextListingCached(benchmark::State& state) { FindAll(state, true); }
BENCHMARK(BM_FindFirstNextListingCached)->Unit(benchmark::kMillisecond);

// Opening one file by its alias: resolution through the cached listing.
void BM_OpenByAlias(benchmark::State& state) {
  Big();
  SetListingTrustMargin(0);
  for (auto _ : state) {
    uint16_t handle = 0;
    if (DosOpen("C:\\BIG\\LONG_F~9.TEX", OpenMode::kRead, handle) != 0) state.SkipWithError("not found");
    DosClose(handle);
  }
}
BENCHMARK(BM_OpenByAlias)->Unit(benchmark::kMicrosecond);

}  // namespace
