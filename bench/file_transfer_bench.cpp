// The file manager's copy and move of one large file, their pauses left out
// (the scripted host's clock costs no real time), beside cp and mv in the
// same run: a copy of one 2 GiB file within a fast file system (a tmpfs), a
// copy on the disk, and a move of a 1 GiB file from the tmpfs to the disk,
// where the engine copies, syncs and deletes. mv does not sync; "mv, then
// sync of the file" is the peer that does. ZENT_BENCH_COPY_MIB and
// ZENT_BENCH_MOVE_MIB set other sizes, ZENT_BENCH_FAST_DIR (default /dev/shm)
// and ZENT_BENCH_DISK_DIR (default the temporary directory) the file systems.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "filemgr/copy_engine.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

namespace fs = std::filesystem;

uint64_t MiBSetting(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise) << 20;
}

fs::path MadeDirectory(const char* setting, const fs::path& otherwise) {
  const char* value = std::getenv(setting);
  fs::path base = value != nullptr && *value != '\0' ? fs::path(value) : otherwise;
  std::string tmpl = (base / "zent-transfer-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) std::abort();
  return tmpl;
}

// A file of `bytes` bytes of data (no holes).
void WriteDataFile(const fs::path& path, uint64_t bytes) {
  std::string block(1u << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 23);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (uint64_t left = bytes; left > 0;) {
    size_t piece = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
    if (write(fd, block.data(), piece) != static_cast<ssize_t>(piece)) std::abort();
    left -= piece;
  }
  close(fd);
}

// The two directories of the run, with everything in them removed at exit.
struct Places {
  Places()
      : fast(MadeDirectory("ZENT_BENCH_FAST_DIR", "/dev/shm")),
        disk(MadeDirectory("ZENT_BENCH_DISK_DIR", fs::temp_directory_path())),
        copyBytes(MiBSetting("ZENT_BENCH_COPY_MIB", 2048)),
        moveBytes(MiBSetting("ZENT_BENCH_MOVE_MIB", 1024)) {
    fs::create_directories(fast / "OUT");
    fs::create_directories(disk / "OUT");
  }
  ~Places() {
    std::error_code ec;
    fs::remove_all(fast, ec);
    fs::remove_all(disk, ec);
  }
  Places(const Places&) = delete;
  Places& operator=(const Places&) = delete;

  fs::path fast, disk;
  uint64_t copyBytes, moveBytes;
};

Places& ThePlaces() {
  static Places places;
  return places;
}

// The source of a copy on a file system, made once.
fs::path CopySource(const fs::path& directory) {
  fs::path source = directory / "SOURCE.DAT";
  if (!fs::exists(source)) WriteDataFile(source, ThePlaces().copyBytes);
  return source;
}

void Shell(benchmark::State& state, const std::string& command) {
  if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}

std::string Quoted(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

// A machine whose drive C: is `c` and D: is `d`, in C:\.
class EngineMachine {
 public:
  EngineMachine(const fs::path& c, const fs::path& d) : saved_(fs::current_path()) {
    zent::platform::MachineConfig config;
    config.drives['C'] = c.string();
    config.drives['D'] = d.string();
    config.useProcessEnvironment = false;
    fs::current_path(c);
    machine_ = std::make_unique<zent::platform::Machine>(std::make_unique<zent::platform::ScriptedHost>(), config);
    scope_ = std::make_unique<zent::platform::MachineScope>(*machine_);
  }
  ~EngineMachine() {
    scope_.reset();
    machine_.reset();
    fs::current_path(saved_);
  }

 private:
  fs::path saved_;
  std::unique_ptr<zent::platform::Machine> machine_;
  std::unique_ptr<zent::platform::MachineScope> scope_;
};

void CpCopy(benchmark::State& state, const fs::path& directory) {
  fs::path source = CopySource(directory);
  for (auto _ : state) {
    Shell(state, "cp " + Quoted(source) + " " + Quoted(directory / "OUT") + "/");
    state.PauseTiming();
    fs::remove(directory / "OUT" / "SOURCE.DAT");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ThePlaces().copyBytes));
}

void EngineCopy(benchmark::State& state, const fs::path& directory) {
  CopySource(directory);
  EngineMachine machine(directory, ThePlaces().disk);
  for (auto _ : state) {
    if (!zent::filemgr::CopyFile("SOURCE.DAT", "C:\\OUT\\")) state.SkipWithError("the copy failed");
    state.PauseTiming();
    fs::remove(directory / "OUT" / "SOURCE.DAT");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ThePlaces().copyBytes));
}

// A move from the tmpfs to the disk: the file made anew before each, removed after.
template <typename Move>
void MoveAcross(benchmark::State& state, Move move) {
  Places& places = ThePlaces();
  for (auto _ : state) {
    state.PauseTiming();
    WriteDataFile(places.fast / "MOVE.DAT", places.moveBytes);
    state.ResumeTiming();
    move(state);
    state.PauseTiming();
    if (!fs::remove(places.disk / "OUT" / "MOVE.DAT") || fs::exists(places.fast / "MOVE.DAT"))
      state.SkipWithError("the move did not move");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * places.moveBytes));
}

void BM_CpCopyOnTmpfs(benchmark::State& state) { CpCopy(state, ThePlaces().fast); }
void BM_ZentCopyOnTmpfs(benchmark::State& state) { EngineCopy(state, ThePlaces().fast); }
void BM_CpCopyOnDisk(benchmark::State& state) { CpCopy(state, ThePlaces().disk); }
void BM_ZentCopyOnDisk(benchmark::State& state) { EngineCopy(state, ThePlaces().disk); }

void BM_MvTmpfsToDisk(benchmark::State& state) {
  Places& places = ThePlaces();
  MoveAcross(state, [&](benchmark::State& s) {
    Shell(s, "mv " + Quoted(places.fast / "MOVE.DAT") + " " + Quoted(places.disk / "OUT") + "/");
  });
}

void BM_MvThenSyncTmpfsToDisk(benchmark::State& state) {
  Places& places = ThePlaces();
  MoveAcross(state, [&](benchmark::State& s) {
    Shell(s, "mv " + Quoted(places.fast / "MOVE.DAT") + " " + Quoted(places.disk / "OUT") + "/ && sync " +
                 Quoted(places.disk / "OUT" / "MOVE.DAT"));
  });
}

void BM_ZentMoveTmpfsToDisk(benchmark::State& state) {
  Places& places = ThePlaces();
  EngineMachine machine(places.fast, places.disk);
  MoveAcross(state, [&](benchmark::State& s) {
    if (!zent::filemgr::MoveFile("MOVE.DAT", "D:\\OUT\\")) s.SkipWithError("the move failed");
  });
}

#define TRANSFER_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()

TRANSFER_BENCHMARK(BM_CpCopyOnTmpfs);
TRANSFER_BENCHMARK(BM_ZentCopyOnTmpfs);
TRANSFER_BENCHMARK(BM_CpCopyOnDisk);
TRANSFER_BENCHMARK(BM_ZentCopyOnDisk);
TRANSFER_BENCHMARK(BM_MvTmpfsToDisk);
TRANSFER_BENCHMARK(BM_MvThenSyncTmpfsToDisk);
TRANSFER_BENCHMARK(BM_ZentMoveTmpfsToDisk);

}  // namespace
