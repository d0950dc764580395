// A tag list over one directory of 1,000, 10,000 and 100,000 files: search,
// entries, sort and the first page drawn (TagFile opened and left with Esc),
// beside `ls -l` over the same directory in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine/machine.h"
#include "platform/host/scripted/scripted_host.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

// Directories D1000, D10000 and D100000 under one temporary drive C:, made
// once for the run: two thirds 8.3 names, a third long names that take aliases.
class BenchDrive {
 public:
  BenchDrive() {
    std::string tmpl = (fs::temp_directory_path() / "zent-taglist-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    base_ = tmpl;
    for (int files : {1000, 10000, 100000}) {
      fs::path directory = base_ / ("D" + std::to_string(files));
      fs::create_directories(directory);
      char name[64];
      for (int i = 0; i < files; ++i) {
        if (i % 3 == 2) std::snprintf(name, sizeof name, "long file name %06d.text", i);
        else std::snprintf(name, sizeof name, "f%06d.txt", i);
        int fd = open((directory / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        if (write(fd, name, i % 100) < 0) std::abort();
        close(fd);
      }
    }
    platform::MachineConfig config;
    config.drives['C'] = base_.string();
    auto host = std::make_unique<platform::ScriptedHost>();
    host_ = host.get();
    machine_ = std::make_unique<platform::Machine>(std::move(host), config);
    scope_ = std::make_unique<platform::MachineScope>(*machine_);
    filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
    filelist::SetTagColors(0, 7, 15, 5);
  }
  ~BenchDrive() {
    scope_.reset();
    machine_.reset();
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  std::string HostDirectory(int files) const { return (base_ / ("D" + std::to_string(files))).string(); }
  std::string DosDirectory(int files) const { return "C:\\D" + std::to_string(files); }
  platform::ScriptedHost& Script() { return *host_; }

 private:
  fs::path base_;
  platform::ScriptedHost* host_ = nullptr;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<platform::MachineScope> scope_;
};

BenchDrive& Drive() {
  static BenchDrive drive;
  return drive;
}

void RunTagList(benchmark::State& state, bool freshListing) {
  int files = static_cast<int>(state.range(0));
  BenchDrive& drive = Drive();
  if (platform::ChangeDir(drive.DosDirectory(files)) != 0) state.SkipWithError("no directory");
  for (auto _ : state) {
    if (freshListing) platform::Dos().listings.Clear();
    drive.Script().Key(platform::keys::kEsc);
    int tagged = filelist::TagFile("*.* SIZE&DATE");
    benchmark::DoNotOptimize(tagged);
    if (filelist::EntryCount() != files) state.SkipWithError("wrong entry count");
  }
  state.SetItemsProcessed(state.iterations() * files);
}

// The directory's names read afresh by every list (its first listing).
void BM_TagListFirstPage(benchmark::State& state) { RunTagList(state, true); }
BENCHMARK(BM_TagListFirstPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The directory unchanged since the last list: its names come from the listing cache.
void BM_TagListFirstPageCachedNames(benchmark::State& state) { RunTagList(state, false); }
BENCHMARK(BM_TagListFirstPageCachedNames)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `ls -l` over the same directory, its output thrown away.
void BM_LsLong(benchmark::State& state) {
  int files = static_cast<int>(state.range(0));
  std::string command = "ls -l '" + Drive().HostDirectory(files) + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_LsLong)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
