// A full disk shows as a short write, which the run time reports as 101.
// The disk is a tiny tmpfs mounted as drive D: where mounting is allowed;
// elsewhere a file-size limit gives the same short write from the kernel.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/record_file.h"
#include "runtime/text_file.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

constexpr size_t kDiskBytes = 64 * 1024;

// Makes drive D: hold at most about kDiskBytes for as long as it lives.
class SmallDisk {
 public:
  explicit SmallDisk(const testing::ScriptedRun& run) : mountPoint_(run.DrivePath('D').string()) {
    std::string options = "size=" + std::to_string(kDiskBytes);
    mounted_ = mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (mounted_) return;
    getrlimit(RLIMIT_FSIZE, &savedLimit_);
    rlimit limit = savedLimit_;
    limit.rlim_cur = kDiskBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~SmallDisk() {
    if (mounted_) {
      // Detached at once even while the run still holds its directory open,
      // so that the run's clean-up can remove the mount point.
      umount2(mountPoint_.c_str(), MNT_DETACH);
      return;
    }
    setrlimit(RLIMIT_FSIZE, &savedLimit_);
    signal(SIGXFSZ, savedSignal_);
  }

 private:
  std::string mountPoint_;
  bool mounted_ = false;
  rlimit savedLimit_{};
  void (*savedSignal_)(int) = SIG_DFL;
};

testing::RunOptions WithDriveD() {
  testing::RunOptions options;
  options.extraDrives = {'D'};
  return options;
}

TEST(DiskFull, TextOutputGivesShortWrite) {
  testing::ScriptedRun run(WithDriveD());
  SmallDisk disk(run);
  TextFile file;
  Assign(file, "D:\\OUT.TXT");
  Rewrite(file);
  IoCheckScope off(false);
  const std::string line(99, 'x');
  uint16_t code = 0;
  size_t lines = 0;
  while (code == 0 && lines < 2 * kDiskBytes / line.size()) {
    WriteLn(file, line);
    code = IOResult();
    ++lines;
  }
  EXPECT_EQ(code, 101);
  Close(file);
  IOResult();
  EXPECT_GT(lines, 100u);
}

TEST(DiskFull, CloseReportsTheLastShortWrite) {
  testing::ScriptedRun run(WithDriveD());
  SmallDisk disk(run);
  {
    std::ofstream fill(run.DrivePath('D') / "OUT.TXT", std::ios::binary);
    fill << std::string(kDiskBytes - 100, 'f');
  }
  TextFile file(4096);
  Assign(file, "D:\\OUT.TXT");
  Append(file);
  WriteLn(file, std::string(300, 'y'));  // stays in the buffer
  try {
    Close(file);
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), 101);
  }
  EXPECT_FALSE(file.IsOpen());
  EXPECT_LT(std::filesystem::file_size(run.DrivePath('D') / "OUT.TXT"), kDiskBytes + 302);
}

TEST(DiskFull, BlockWriteCountsOrFails) {
  testing::ScriptedRun run(WithDriveD());
  SmallDisk disk(run);
  std::string bytes(kDiskBytes * 2, 'z');
  RecordFile file;
  Assign(file, "D:\\BIG.BIN");
  Rewrite(file, 1);
  uint32_t written = 0;
  BlockWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size()), written);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, bytes.size());
  Seek(file, 0);
  try {
    BlockWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), 101);
  }
  Close(file);
}

}  // namespace
}  // namespace zent::runtime
