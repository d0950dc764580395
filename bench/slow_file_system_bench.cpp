// A slow file system, where every lookup and stat is a round trip (NFS,
// sshfs): a FUSE pass-through of a directory of 20,000 files adding 1 ms to
// every lookup and every getattr, entries and attributes kept for no time,
// so that each stat of a name costs a lookup and a getattr reaching the file
// system. On libfuse3 (the benchmarks' own server, slow_fs_server.cpp), whose
// listing hands the names over so that the kernel sends the stats' lookups
// at once, as to NFS; on libfuse2 (fusepy, slow_fs_libfuse2_pass_through.h),
// where it sends those of new names one after the other. Each run mounts
// afresh, so that the kernel knows no name yet. In the same run, on mounts
// of the same kind:
//   BM_SlowFsTagListOpen   the tag list opened, the names read afresh;
//   BM_SlowFsStatLoop      one stat after the other of every listed name;
//   BM_SlowFsStatThreads   the same stats from 32 threads at once, as many
//                          as zent's lookup pool may use: what the mount
//                          lets a client reach, zent aside;
//   BM_SlowFsNnnListDrawn  nnn started in a pseudo-terminal until its list
//                          shows the first name (skipped where nnn is not
//                          installed).
// Skipped with a message where FUSE cannot mount. Argument: the library.
// On a busy machine, --benchmark_enable_random_interleaving=true lets zent's
// rows and the others' share its load.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_directories.h"
#include "bench_pty_marker.h"
#include "bench_tag_machine.h"
#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "slow_fs_mount.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 20000;
// The first name in the directory's order of names.
constexpr const char* kFirstName = "f0000000.txt";

// A fresh mount of the benchmark's library over the directory of kFiles files.
class FreshMount : public bench::SlowMount {
 public:
  explicit FreshMount(const benchmark::State& state)
      : SlowMount(static_cast<bench::FuseLibrary>(state.range(0)), bench::Directories().Directory(kFiles),
                  bench::Directories().Base()) {}
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_SlowFsTagListOpen(benchmark::State& state) {
  for (auto _ : state) {
    FreshMount mount(state);
    if (mount.Point().empty()) {
      state.SkipWithError(mount.Why().c_str());
      break;
    }
    // Drive D: the mounted slow file system; gone before the mount is.
    bench::TagListMachine machine({{'D', mount.Point().string()}});
    platform::ForgetCachedListings();
    machine.Script().Key(platform::keys::kEsc);
    auto start = Clock::now();
    benchmark::DoNotOptimize(filelist::TagFile("D:\\*.* SIZE&DATE"));
    state.SetIterationTime(Since(start));
    int entries = filelist::EntryCount();
    filelist::FreeEntries();
    platform::ForgetCachedListings();
    if (entries != kFiles) {
      state.SkipWithError("wrong entry count");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

// The names of the mounted directory, in the order it lists them.
std::vector<std::string> ListedNames(DIR* directory) {
  std::vector<std::string> names;
  for (dirent* entry = readdir(directory); entry != nullptr; entry = readdir(directory))
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  return names;
}

// The names listed, then a stat of each on `threads` threads, each taking
// the next name not yet taken; one thread: one stat after the other, as a
// program does that looks at each entry in turn.
void StatListed(benchmark::State& state, int threads) {
  for (auto _ : state) {
    FreshMount mount(state);
    if (mount.Point().empty()) {
      state.SkipWithError(mount.Why().c_str());
      break;
    }
    auto start = Clock::now();
    DIR* directory = opendir(mount.Point().c_str());
    if (directory == nullptr) {
      state.SkipWithError("cannot open the mounted directory");
      break;
    }
    std::vector<std::string> names = ListedNames(directory);
    std::atomic<size_t> next{0};
    std::atomic<int> found{0};
    auto statEach = [&] {
      struct stat info {};
      for (size_t i = next++; i < names.size(); i = next++)
        if (fstatat(dirfd(directory), names[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) ++found;
    };
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i) others.emplace_back(statEach);
    statEach();
    for (std::thread& thread : others) thread.join();
    closedir(directory);
    state.SetIterationTime(Since(start));
    if (found != kFiles) {
      state.SkipWithError("wrong entry count");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_SlowFsStatLoop(benchmark::State& state) { StatListed(state, 1); }
void BM_SlowFsStatThreads(benchmark::State& state) { StatListed(state, 32); }

// Seconds from starting `program` in `directory` in a pseudo-terminal until
// its output shows `marker`; negative when it never does.
double SecondsUntilShown(const fs::path& directory, const char* program, const std::string& marker) {
  return bench::SecondsUntilShown(
      [&] {
        // The program may take $PWD for its directory, as a shell would leave it.
        setenv("PWD", directory.c_str(), 1);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execlp(program, program, static_cast<char*>(nullptr));
      },
      marker, 300000);
}

void BM_SlowFsNnnListDrawn(benchmark::State& state) {
  if (std::system("command -v nnn > /dev/null 2>&1") != 0) {
    state.SkipWithError("nnn is not installed: no figure beside the tag list");
    return;
  }
  for (auto _ : state) {
    FreshMount mount(state);
    if (mount.Point().empty()) {
      state.SkipWithError(mount.Why().c_str());
      break;
    }
    double seconds = SecondsUntilShown(mount.Point(), "nnn", kFirstName);
    if (seconds < 0) {
      state.SkipWithError("nnn showed no list");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

// Medians of three fresh mounts each on libfuse3; on libfuse2, where one
// call after the other takes about a minute, one run of each peer.
void Runs(benchmark::internal::Benchmark* b, bench::FuseLibrary library, int runs) {
  b->ArgName("libfuse")->Arg(static_cast<int>(library))->Iterations(1)->Repetitions(runs);
  b->DisplayAggregatesOnly(runs > 1)->Unit(benchmark::kMillisecond)->UseManualTime();
}
void Libfuse3(benchmark::internal::Benchmark* b) { Runs(b, bench::FuseLibrary::kLibfuse3, 3); }
void Libfuse2Zent(benchmark::internal::Benchmark* b) { Runs(b, bench::FuseLibrary::kLibfuse2, 3); }
void Libfuse2Peer(benchmark::internal::Benchmark* b) { Runs(b, bench::FuseLibrary::kLibfuse2, 1); }

BENCHMARK(BM_SlowFsTagListOpen)->Apply(Libfuse3);
BENCHMARK(BM_SlowFsStatLoop)->Apply(Libfuse3);
BENCHMARK(BM_SlowFsStatThreads)->Apply(Libfuse3);
BENCHMARK(BM_SlowFsNnnListDrawn)->Apply(Libfuse3);
BENCHMARK(BM_SlowFsTagListOpen)->Apply(Libfuse2Zent);
BENCHMARK(BM_SlowFsStatLoop)->Apply(Libfuse2Peer);
BENCHMARK(BM_SlowFsStatThreads)->Apply(Libfuse2Zent);
BENCHMARK(BM_SlowFsNnnListDrawn)->Apply(Libfuse2Peer);

}  // namespace
