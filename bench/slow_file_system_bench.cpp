// A slow file system, where every lookup and stat is a round trip (NFS,
// sshfs): a FUSE pass-through (Debian's python3-fusepy) adding 1 ms to each,
// holding no user attributes (as sshfs), over a directory of 20,000 files,
// mounted twice: lookups/0, the names kept by the kernel for no time (each
// lookup goes to the file system, bringing the entry's attributes, kept for
// the usual second); stats/1, the names kept, the attributes not (each stat
// goes to the file system; the first open, which looks every name up, is
// left out). The kernel serializes the lookups in one directory of a
// pass-through of this library (it asks for no parallel directory
// operations), so that only the stats can overlap there. The tag list opened over it (the names read
// afresh each time) beside a search of one FindFirst / FindNext after the
// other over the same directory in the same run. Skipped with a message
// where FUSE cannot mount.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench_directories.h"
#include "bench_tag_machine.h"
#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

namespace fs = std::filesystem;
using namespace zent;

constexpr int kFiles = 20000;

// The pass-through, written beside the mount point when the run starts.
constexpr const char* kPassThrough = R"(import errno, os, sys, time
from fusepy import FUSE, FuseOSError, Operations

DELAY = 0.001
KEYS = ('st_atime', 'st_ctime', 'st_gid', 'st_mode', 'st_mtime', 'st_nlink', 'st_size', 'st_uid')


def attrs(st):
    return {k: getattr(st, k) for k in KEYS}


class Slow(Operations):
    def __init__(self, root):
        self.root = root

    def real(self, path):
        return os.path.join(self.root, path.lstrip('/'))

    def getattr(self, path, fh=None):
        time.sleep(DELAY)
        try:
            return attrs(os.lstat(self.real(path)))
        except OSError as e:
            raise FuseOSError(e.errno)

    def readdir(self, path, fh):
        yield '.'
        yield '..'
        with os.scandir(self.real(path)) as entries:
            for entry in entries:
                yield (entry.name, {'st_mode': entry.stat(follow_symlinks=False).st_mode}, 0)

    def open(self, path, flags):
        return os.open(self.real(path), flags)

    def read(self, path, size, offset, fh):
        os.lseek(fh, offset, 0)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)


# "lookups": no name is kept, every lookup goes to the file system and brings
# the attributes, kept for the usual second. "stats": names are kept, no
# attributes are, so every stat goes to the file system.
keep_names = sys.argv[3] == 'stats'
FUSE(Slow(sys.argv[1]), sys.argv[2], foreground=True, nothreads=False, ro=True,
     entry_timeout=(60 if keep_names else 0), attr_timeout=(0 if keep_names else 1), negative_timeout=0)
)";

// The source directory of kFiles files, made once.
fs::path Source() {
  fs::path directory = bench::Directories().Base() / "S20000";
  fs::path marker = bench::Directories().Base() / "S20000.complete";
  if (fs::exists(marker)) return directory;
  fs::create_directories(directory);
  char name[64];
  for (int i = 0; i < kFiles; ++i) {
    if (i % 3 == 2) std::snprintf(name, sizeof name, "long file name %05d.text", i);
    else std::snprintf(name, sizeof name, "f%05d.txt", i);
    int fd = open((directory / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, i % 100) != 0) std::abort();
    close(fd);
  }
  std::ofstream(marker.string()) << "";
  return directory;
}

bool Mounted(const fs::path& point) {
  struct stat inside {
  }, parent{};
  return stat(point.c_str(), &inside) == 0 && stat(point.parent_path().c_str(), &parent) == 0 &&
         inside.st_dev != parent.st_dev;
}

// The pass-through mounted for the whole run; Point() empty where it cannot mount.
class SlowMount {
 public:
  explicit SlowMount(const char* kind) {
    fs::path source = Source();
    work_ = bench::Directories().Base() / ("slow-fs-" + std::string(kind));
    fs::create_directories(work_ / "mnt");
    std::ofstream(work_ / "pass_through.py") << kPassThrough;
    if (std::system("/usr/bin/python3 -c 'import fusepy' 2>/dev/null") != 0) {
      why_ = "python3-fusepy is not installed";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/bin/python3", "python3", (work_ / "pass_through.py").c_str(), source.c_str(), (work_ / "mnt").c_str(),
            kind, static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !Mounted(work_ / "mnt"); ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (Mounted(work_ / "mnt")) return;
    why_ = "FUSE cannot mount here";
  }
  ~SlowMount() {
    if (Mounted(work_ / "mnt"))
      std::system(("fusermount -u '" + (work_ / "mnt").string() + "' 2>/dev/null || umount -l '" +
                   (work_ / "mnt").string() + "'")
                      .c_str());
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  SlowMount(const SlowMount&) = delete;
  SlowMount& operator=(const SlowMount&) = delete;

  // Empty when not mounted; why() tells why.
  fs::path Point() const { return why_.empty() ? work_ / "mnt" : fs::path(); }
  const std::string& Why() const { return why_; }

 private:
  fs::path work_;
  pid_t pid_ = -1;
  std::string why_;
};

SlowMount& Mount(int keepNames) {
  static SlowMount lookups("lookups");
  static SlowMount stats("stats");
  return keepNames != 0 ? stats : lookups;
}

// A machine whose drive D: is the mounted directory.
class SlowMachine : public bench::TagListMachine {
 public:
  // Drive D: the mounted slow file system.
  explicit SlowMachine(const fs::path& point) : TagListMachine({{'D', point.string()}}) {}
};

void BM_SlowFsTagListOpen(benchmark::State& state) {
  SlowMount& mount = Mount(static_cast<int>(state.range(0)));
  if (mount.Point().empty()) {
    state.SkipWithError(mount.Why().c_str());
    return;
  }
  SlowMachine machine(mount.Point());
  if (state.range(0) != 0) {
    machine.Script().Key(platform::keys::kEsc);
    filelist::TagFile("D:\\*.*");
  }
  for (auto _ : state) {
    platform::ForgetCachedListings();
    machine.Script().Key(platform::keys::kEsc);
    benchmark::DoNotOptimize(filelist::TagFile("D:\\*.* SIZE&DATE"));
    if (filelist::EntryCount() != kFiles) state.SkipWithError("wrong entry count");
  }
  filelist::FreeEntries();
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_SlowFsTagListOpen)
    ->ArgName("stats")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// One FindFirst / FindNext after the other over the same directory.
void BM_SlowFsOneSearchCallAfterTheOther(benchmark::State& state) {
  SlowMount& mount = Mount(static_cast<int>(state.range(0)));
  if (mount.Point().empty()) {
    state.SkipWithError(mount.Why().c_str());
    return;
  }
  SlowMachine machine(mount.Point());
  if (state.range(0) != 0) {
    machine.Script().Key(platform::keys::kEsc);
    filelist::TagFile("D:\\*.*");
  }
  for (auto _ : state) {
    platform::ForgetCachedListings();
    int found = 0;
    platform::SearchRec rec;
    for (uint16_t code = platform::FindFirst("D:\\*.*", 0, rec); code == 0; code = platform::FindNext(rec)) ++found;
    if (found != kFiles) state.SkipWithError("wrong entry count");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_SlowFsOneSearchCallAfterTheOther)
    ->ArgName("stats")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
