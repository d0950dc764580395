// Within one scope a path is stat'ed once; the next scope stats it afresh.
#include "platform/dos/dos_stat_memo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_paths.h"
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

// A call that found the current directory where its names say keeps
// looking in that directory for the rest of the call, even when another
// takes its path meanwhile; the next call follows the directory held.
TEST(DosStatMemo, ACallKeepsToTheCurrentDirectoryItFound) {
  ScriptedRun run;
  run.WriteFile("Held Folder/Note Here.txt", "held");
  ASSERT_EQ(platform::ChangeDir("HELD_F~1"), 0);
  const fs::path held = run.root() / "Held Folder";
  const std::string note = (held / "Note Here.txt").string();
  {
    StatMemoScope call;
    platform::ResolvedPath resolved;
    ASSERT_EQ(platform::Resolve("NOTE_H~1.TXT", resolved), 0);
    EXPECT_EQ(resolved.host, note);
    // Another directory takes the held one's path, with a file of the same name.
    fs::rename(held, run.root() / "Moved Away");
    run.WriteFile("Held Folder/Note Here.txt", "the newcomer");
    struct stat info {};
    ASSERT_EQ(MemoHostStat(note, info), 0);
    EXPECT_EQ(info.st_size, 4);
    int fd = platform::MemoHostOpen(note, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char text[16] = {};
    EXPECT_EQ(read(fd, text, sizeof text), 4);
    close(fd);
    EXPECT_STREQ(text, "held");
  }
  // The next call: the directory held, under its new name.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\MOVED_~1");
  EXPECT_EQ(OpenedContent("NOTE_H~1.TXT"), "held");
  // Outside a call nothing is anchored: the path names the newcomer.
  int fd = platform::MemoHostOpen(note, O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  char text[16] = {};
  EXPECT_EQ(read(fd, text, sizeof text), 12);
  close(fd);
}

TEST(DosStatMemo, ARemovedCurrentDirectoryLeavesItsNamesToWhatTakesItsPlace) {
  ScriptedRun run;
  run.WriteFile("Held Folder/Note Here.txt", "held");
  ASSERT_EQ(platform::ChangeDir("HELD_F~1"), 0);
  const fs::path held = run.root() / "Held Folder";
  // Removed from outside; a directory of the same name takes its place.
  fs::remove_all(held);
  EXPECT_EQ(OpenedContent("NOTE_H~1.TXT"), "error 3");
  run.WriteFile("Held Folder/Note Here.txt", "the newcomer");
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\HELD_F~1");
  EXPECT_EQ(OpenedContent("NOTE_H~1.TXT"), "the newcomer");
}

}  // namespace
}  // namespace zent::testing
