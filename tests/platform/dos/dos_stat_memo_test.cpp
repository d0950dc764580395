// Within one scope a path is stat'ed once; the next scope stats it afresh.
#include "platform/dos/dos_stat_memo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "dos_test_support.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using platform::MemoHostStat;
using platform::StatMemoScope;

TEST(DosStatMemo, AnswersHoldForTheOutermostScopeOnly) {
  ScriptedRun run;
  run.WriteFile("kept.txt", "four");
  const std::string kept = (run.root() / "kept.txt").string();
  const std::string later = (run.root() / "later.txt").string();
  struct stat info {};
  {
    StatMemoScope call;
    ASSERT_EQ(MemoHostStat(kept, info), 0);
    EXPECT_EQ(info.st_size, 4);
    errno = 0;
    EXPECT_EQ(MemoHostStat(later, info), -1);
    EXPECT_EQ(errno, ENOENT);
    fs::remove(kept);
    run.WriteFile("later.txt", "x");
    {
      // A scope inside the call's keeps the call's answers.
      StatMemoScope inner;
      info = {};
      EXPECT_EQ(MemoHostStat(kept, info), 0);
      EXPECT_EQ(info.st_size, 4);
    }
    errno = 0;
    EXPECT_EQ(MemoHostStat(later, info), -1);
    EXPECT_EQ(errno, ENOENT);
  }
  // The call ended: both are looked at again.
  errno = 0;
  EXPECT_EQ(MemoHostStat(kept, info), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(MemoHostStat(later, info), 0);
  StatMemoScope next;
  EXPECT_EQ(MemoHostStat(later, info), 0);
  EXPECT_EQ(info.st_size, 1);
}

// Each open looks at the file as it stands then, whatever took its name
// since the last.
TEST(DosStatMemo, EachOpenSeesWhatStandsAtTheNameNow) {
  ScriptedRun run;
  run.WriteFile("Entry.txt", "file");
  const fs::path entry = run.root() / "Entry.txt";
  EXPECT_EQ(OpenedContent("Entry.txt"), "file");
  fs::remove(entry);
  fs::create_directory(entry);
  EXPECT_EQ(OpenedContent("Entry.txt"), "error 5");
  fs::remove(entry);
  EXPECT_EQ(OpenedContent("Entry.txt"), "error 2");
  ASSERT_EQ(mkfifo(entry.c_str(), 0644), 0);
  EXPECT_EQ(OpenedContent("Entry.txt"), "error 2");
  fs::remove(entry);
  run.WriteFile("Entry.txt", "again");
  EXPECT_EQ(OpenedContent("Entry.txt"), "again");
}

}  // namespace
}  // namespace zent::testing
