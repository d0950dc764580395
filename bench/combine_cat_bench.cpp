// A whole combine of the real zent binary, beside cat of the same files into
// one file, in one run, over four sets of CR LF text files: 1 x 2 GiB,
// 100 x 10 MiB, 200 x 256 KiB and 1,000 x 4 KiB. zent runs in a pseudo
// terminal and is driven as a user drives it: output name, Select Files, every
// file tagged, Enter. The time runs from the Y that confirms the combine until
// the output holds every byte; meanwhile keys wait in the terminal all the
// time, as when a user holds a key down, so that each file's pause ends at once. cat's
// time is its whole run (started without a shell), start-up included, into a
// new file as zent's. Beside the wall times, the processor times of both. Both outputs are the same bytes
// (their digests, taken after each timed run). The other's output is removed
// just before each timed part, so that neither run meets it in the page
// cache (on a machine of 23 GB a 2 GiB combine that ran while cat's 2 GiB
// output was still cached took 2.2 to 3.5 s, the same run with it removed 0.9
// to 1.2 s, and cat slowed the same way beside zent's), and so that both write
// into memory freed a moment before: on a virtual machine memory freed
// seconds before may have gone back to the host and is slow to fill again (a
// plain read-write loop that waited 3 s before copying 2 GiB took 2.4 s, 0.9 s
// without the wait), and zent needs a second or more in its terminal before
// its timed part where cat needs none. ZENT_BENCH_COMBINE_SETS picks sets by
// their letters (B = 2 GiB, L = 10 MiB, M = 256 KiB, S = 4 KiB; default all);
// ZENT_BENCH_COMBINE_ORDER=zent-first runs zent's combine before cat in
// each round.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_text_corpus.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using Corpus = zent::bench::TextCorpus;
using zent::bench::AddTextFile;

struct SetShape {
  char letter;
  int files;
  uint64_t size;
};
constexpr SetShape kSets[] = {
    {'B', 1, 2ull << 30}, {'L', 100, 10u << 20}, {'M', 200, 256u << 10}, {'S', 1000, 4u << 10}};

// The benchmark's directory, removed with all it holds when the program
// ends (the files are GiBs).
struct BenchDirectory {
  BenchDirectory() {
    std::string tmpl = (fs::temp_directory_path() / "zent-combine-cat-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path = tmpl;
  }
  ~BenchDirectory() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

fs::path& BenchBase() {
  static BenchDirectory base;
  return base.path;
}

Corpus& TheCorpus(const SetShape& shape) {
  static Corpus corpora[4];
  Corpus& c = corpora[&shape - kSets];
  if (c.dir.empty()) {
    c.dir = BenchBase() / std::string(1, shape.letter);
    fs::create_directories(c.dir);
    for (int i = 0; i < shape.files; ++i) AddTextFile(c, shape.size);
  }
  return c;
}

// The zent binary beside this benchmark's own.
std::string ZentBinary() { return (fs::read_symlink("/proc/self/exe").parent_path() / "zent").string(); }

// The screen zent draws, as far as a terminal needs to know it to show the
// text: cursor moves, erasing and UTF-8 text; every other sequence is skipped.
class ScreenModel {
 public:
  ScreenModel() : cells_(kRows, std::u32string(kColumns, U' ')) {}
  void Feed(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) Byte(static_cast<unsigned char>(bytes[i]));
  }
  bool Shows(const std::u32string& text) const {
    for (const auto& row : cells_)
      if (row.find(text) != std::u32string::npos) return true;
    return false;
  }

 private:
  static constexpr int kRows = 25, kColumns = 80;
  void Put(char32_t ch) {
    if (row_ >= 0 && row_ < kRows && column_ >= 0 && column_ < kColumns) cells_[row_][column_] = ch;
    ++column_;
  }
  int Param(size_t index, int fallback) const {
    return index < params_.size() && params_[index] > 0 ? params_[index] : fallback;
  }
  void Csi(char final) {
    switch (final) {
      case 'H':
      case 'f':
        row_ = Param(0, 1) - 1;
        column_ = Param(1, 1) - 1;
        break;
      case 'C': column_ += Param(0, 1); break;
      case 'D': column_ -= Param(0, 1); break;
      case 'A': row_ -= Param(0, 1); break;
      case 'B': row_ += Param(0, 1); break;
      case 'G': column_ = Param(0, 1) - 1; break;
      case 'd': row_ = Param(0, 1) - 1; break;
      case 'J':
        for (auto& row : cells_) row.assign(kColumns, U' ');
        break;
      case 'K':
        if (row_ >= 0 && row_ < kRows)
          for (int c = std::max(column_, 0); c < kColumns; ++c) cells_[row_][c] = U' ';
        break;
      default: break;
    }
  }
  void Byte(unsigned char c) {
    switch (state_) {
      case State::kEsc:
        if (c == '[') {
          state_ = State::kCsi;
          params_.assign(1, 0);
        } else {
          state_ = (c == '(' || c == ')' || c == '#') ? State::kCharset : State::kText;
        }
        return;
      case State::kCharset: state_ = State::kText; return;
      case State::kCsi:
        if (c >= '0' && c <= '9') params_.back() = params_.back() * 10 + (c - '0');
        else if (c == ';') params_.push_back(0);
        else if (c >= 0x40 && c <= 0x7E) {
          Csi(static_cast<char>(c));
          state_ = State::kText;
        }
        return;
      case State::kText: break;
    }
    if (pending_ > 0) {
      code_ = (code_ << 6) | (c & 0x3F);
      if (--pending_ == 0) Put(code_);
      return;
    }
    if (c == 0x1B) state_ = State::kEsc;
    else if (c == '\r') column_ = 0;
    else if (c == '\n') ++row_;
    else if (c == '\b') --column_;
    else if (c >= 0xF0) code_ = c & 0x07, pending_ = 3;
    else if (c >= 0xE0) code_ = c & 0x0F, pending_ = 2;
    else if (c >= 0xC0) code_ = c & 0x1F, pending_ = 1;
    else if (c >= 0x20 && c < 0x7F) Put(c);
  }

  enum class State { kText, kEsc, kCharset, kCsi } state_ = State::kText;
  std::vector<std::u32string> cells_;
  std::vector<int> params_;
  int row_ = 0, column_ = 0;
  char32_t code_ = 0;
  int pending_ = 0;
};

// zent in a pseudo terminal of 80 x 25; what it draws is read and kept.
class ZentInPty {
 public:
  explicit ZentInPty(const fs::path& dir) {
    config_ = BenchBase() / "config";
    fs::create_directories(config_);
    winsize size{25, 80, 0, 0};
    std::string binary = ZentBinary();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
      setenv("ZENT_LPT1", "/dev/null", 1);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The terminal's other side, to see how many typed keys zent has not read.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~ZentInPty() {
    kill(pid_, SIGTERM);
    Drain(50);
    waitpid(pid_, nullptr, 0);
    close(slave_);
    close(master_);
  }

  // Reads what zent draws until its screen shows `text` or 60 s have passed;
  // false then.
  bool WaitFor(const std::string& text) {
    std::u32string wanted(text.begin(), text.end());
    auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end) {
      if (screen_.Shows(wanted)) return true;
      Drain(20);
    }
    return false;
  }
  void Send(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
      ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
      if (put > 0) done += static_cast<size_t>(put);
      else Drain(1);
    }
  }
  // zent's processor time so far (user and system), from the scheduler.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    uint64_t ns = 0;
    in >> ns;
    return static_cast<double>(ns) / 1e9;
  }
  // Keeps keys waiting for zent, as a key held down does, until `path` is
  // `bytes` long (checked every millisecond): whenever fewer than 64 wait in
  // the terminal, 256 more are typed. zent thus never waits for a key, and
  // never has more to read than a user could have typed ahead.
  void TypeUntilSize(const fs::path& path, uint64_t bytes) {
    const std::string keys(256, ' ');
    while (true) {
      struct stat info {};
      if (stat(path.c_str(), &info) == 0 && static_cast<uint64_t>(info.st_size) >= bytes) return;
      int waiting = 0;
      if (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting < 64 && write(master_, keys.data(), keys.size()) < 0 &&
          errno != EAGAIN)
        return;
      Drain(1);
    }
  }

 private:
  void Drain(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(master_, buffer, sizeof buffer)) > 0) screen_.Feed(buffer, static_cast<size_t>(got));
  }

  fs::path config_;
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  ScreenModel screen_;
};

bool Wanted(char letter) {
  const char* sets = std::getenv("ZENT_BENCH_COMBINE_SETS");
  return sets == nullptr || *sets == '\0' || std::strchr(sets, letter) != nullptr;
}

// Which of the two runs first in each round: cat unless
// ZENT_BENCH_COMBINE_ORDER is "zent-first".
bool ZentFirst() {
  const char* order = std::getenv("ZENT_BENCH_COMBINE_ORDER");
  return order != nullptr && std::strcmp(order, "zent-first") == 0;
}

// Wall and processor seconds of one run.
struct Timing {
  double wall = -1;
  double cpu = -1;
};

// One cat of the set into a new file (an old one to empty would cost cat
// time), started directly, without a shell; `other` (zent's output) is
// removed just before.
Timing TimeCat(const Corpus& c, const fs::path& out, const fs::path& other) {
  fs::remove(out);
  std::vector<std::string> args = {"cat"};
  args.insert(args.end(), c.names.begin(), c.names.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Timing t;
  // Both start with nothing left to write back from the run before.
  fs::remove(other);
  sync();
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0 || chdir(c.dir.c_str()) != 0) _exit(127);
    execvp("cat", argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return t;
  t.wall = std::chrono::duration<double>(Clock::now() - start).count();
  t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return t;
}

// One combine of the whole set by zent: from the confirming Y until the
// output is whole; the processor time is zent's own over the same span.
// `other` (cat's output) is removed just before the Y.
Timing TimeZent(const Corpus& c, const fs::path& out, const fs::path& other) {
  fs::remove(out);
  ZentInPty zent(c.dir);
  // The output name, then Select Files with every file tagged.
  bool ready = zent.WaitFor("Tagged: 0");
  zent.Send("o");
  ready = ready && zent.WaitFor("Enter the name of the file");
  zent.Send("combined.out\r");
  ready = ready && zent.WaitFor("Supply a name");
  zent.Send("s");
  ready = ready && zent.WaitFor("Tag Files");
  zent.Send(std::string(c.names.size(), ' ') + "\r");
  ready = ready && zent.WaitFor("CONFIRM! Combine (" + std::to_string(c.names.size()) + ") Files Now? (Y/N)");
  Timing t;
  if (!ready) return t;
  fs::remove(other);
  sync();
  double cpuBefore = zent.CpuSeconds();
  auto start = Clock::now();
  zent.Send("y");
  zent.TypeUntilSize(out, c.bytes);
  t.wall = std::chrono::duration<double>(Clock::now() - start).count();
  t.cpu = zent.CpuSeconds() - cpuBefore;
  return t;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A digest of a file's bytes (FNV-1a over 64-bit words and the bytes of the
// tail), to compare outputs that are not kept; 0 when it cannot be read.
uint64_t Digest(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::vector<char> chunk(1u << 20);
  uint64_t hash = 14695981039346656037ull;
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    size_t got = static_cast<size_t>(in.gcount()), i = 0;
    for (; i + 8 <= got; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, chunk.data() + i, 8);
      hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < got; ++i) hash = (hash ^ static_cast<unsigned char>(chunk[i])) * 1099511628211ull;
  }
  return hash;
}

// Five rounds, each a cat and a zent combine of the set, so that both meet
// the same load; the medians are reported (ms) with zent's over cat's.
// ZENT_BENCH_COMBINE_ROUNDS prints every round's times.
void BM_CombineBesideCat(benchmark::State& state) {
  const SetShape& shape = kSets[state.range(0)];
  if (!Wanted(shape.letter)) return state.SkipWithError("set not chosen");
  Corpus& c = TheCorpus(shape);
  fs::path catOut = BenchBase() / "cat.out";
  fs::path zentOut = c.dir / "COMBINED.OUT";
  std::vector<double> cat, zent, catCpu, zentCpu;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      Timing catRun, zentRun;
      uint64_t catDigest = 0, zentDigest = 0;
      auto runCat = [&] {
        catRun = TimeCat(c, catOut, zentOut);
        catDigest = Digest(catOut);
      };
      auto runZent = [&] {
        zentRun = TimeZent(c, zentOut, catOut);
        zentDigest = Digest(zentOut);
      };
      if (ZentFirst()) {
        runZent();
        runCat();
      } else {
        runCat();
        runZent();
      }
      if (catRun.wall < 0 || zentRun.wall < 0) return state.SkipWithError("cat or zent failed");
      // The same bytes as cat's.
      if (zentDigest != catDigest || catDigest == 0) return state.SkipWithError("zent's output differs from cat's");
      cat.push_back(catRun.wall);
      zent.push_back(zentRun.wall);
      catCpu.push_back(catRun.cpu);
      zentCpu.push_back(zentRun.cpu);
      if (std::getenv("ZENT_BENCH_COMBINE_ROUNDS") != nullptr)
        std::fprintf(stderr, "set %c round %d: cat %.4f s, zent %.4f s\n", shape.letter, round, catRun.wall,
                     zentRun.wall);
    }
    state.SetIterationTime(Median(zent));
  }
  fs::remove(catOut);
  fs::remove(zentOut);
  state.counters["cat_ms"] = Median(cat) * 1000;
  state.counters["zent_ms"] = Median(zent) * 1000;
  state.counters["zent_over_cat"] = Median(zent) / Median(cat);
  // Processor time, which a loaded machine disturbs less than the clock.
  state.counters["cat_cpu_ms"] = Median(catCpu) * 1000;
  state.counters["zent_cpu_ms"] = Median(zentCpu) * 1000;
  state.counters["cpu_zent_over_cat"] = Median(zentCpu) / Median(catCpu);
}

const bool kRegistered = [] {
  for (int64_t i = 0; i < 4; ++i) {
    std::string size = std::to_string(kSets[i].files) + "x" +
                       (kSets[i].size >= (1u << 30)   ? std::to_string(kSets[i].size >> 30) + "GiB"
                        : kSets[i].size >= (1u << 20) ? std::to_string(kSets[i].size >> 20) + "MiB"
                                                      : std::to_string(kSets[i].size >> 10) + "KiB");
    benchmark::RegisterBenchmark(("BM_CombineBesideCat/" + size).c_str(), BM_CombineBesideCat)
        ->Arg(i)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
  }
  return true;
}();

}  // namespace
