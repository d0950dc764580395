// Running out of file descriptors is DOS error 4 (too many open files)
// wherever a directory must be read to find a name, never "path not found".
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

using namespace platform::doserr;

// Every descriptor the process may have taken while it lives: a low soft
// limit, filled up with copies of standard input.
class NoDescriptorsLeft {
 public:
  NoDescriptorsLeft() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    struct rlimit low = saved_;
    low.rlim_cur = 64;
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = dup(STDIN_FILENO)) >= 0;) taken_.push_back(fd);
  }
  ~NoDescriptorsLeft() {
    for (int fd : taken_) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
  NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

 private:
  struct rlimit saved_ {};
  std::vector<int> taken_;
};

TEST(DosDescriptors, ANameThatNeedsADirectoryReadIsErrorFourWithoutDescriptors) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers probe memory through a pipe of their own: with no
  // descriptor left they report faults that are not there.
  GTEST_SKIP() << "a sanitizer build cannot run without descriptors";
#endif
  ScriptedRun run;
  // Aliased names: finding them means reading the directories, first listed here.
  run.WriteFile("Long Folder Name/file number one.txt", "one");
  struct Case {
    const char* what;
    std::function<uint16_t()> call;
  } cases[] = {
      {"open",
       [] {
         uint16_t handle = 0;
         return platform::DosOpen("LONG_F~1\\FILE_N~1.TXT", platform::OpenMode::kRead, handle);
       }},
      {"attributes",
       [] {
         uint8_t attr = 0;
         return platform::GetFileAttr("LONG_F~1\\FILE_N~1.TXT", attr);
       }},
      {"find first",
       [] {
         platform::SearchRec rec;
         return platform::FindFirst("LONG_F~1\\*.*", platform::dosattr::kArchive, rec);
       }},
      {"change directory", [] { return platform::ChangeDir("LONG_F~1"); }},
  };
  // The drives are set up (each holds its current directory open) before
  // the descriptors run out, as at any program's start.
  ASSERT_EQ(platform::GetCurrentDrive(), 'C');
  {
    NoDescriptorsLeft full;
    for (const Case& c : cases) EXPECT_EQ(c.call(), kTooManyOpenFiles) << c.what;
  }
  // With descriptors again, every one of them works.
  for (const Case& c : cases) EXPECT_EQ(c.call(), kOk) << c.what;
}

}  // namespace
}  // namespace zent::testing
