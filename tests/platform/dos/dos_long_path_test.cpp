// Host paths longer than PATH_MAX: a directory that deep is found, listed,
// entered and written in where it is, never replaced by another one.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "support/deep_directory.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

using namespace platform::doserr;

// Gives the DOS path of that many nested directories, empty for zero. The alias number is 1 at
// each level because aliases are counted within one directory. At nine characters a level, 25
// levels below the 11 of C:\WORK_F~2 make 236, while the host path exceeds 5000.
std::string LevelsOf(int levels) {
  std::string dos;
  for (int i = 0; i < levels; ++i) dos += "\\LEVEL_~1";
  return dos;
}

TEST(DosLongPaths, ADirectoryDeeperThanPathMaxIsWorkedInWhereItIs) {
  ScriptedRun run;
  DeepDirectory deep(run.root(), 25);
  deep.WriteFile("NOTES.TXT", "deep");
  deep.WriteFile("Other Notes.txt", "other");
  // Makes sure the test proves something: Linux's PATH_MAX is 4096, so no single host call can
  // take this path whole.
  ASSERT_GT(deep.HostPathLength(), 5000u);
  // The run starts down there.
  ASSERT_EQ(fchdir(deep.Fd()), 0);
  // The process was moved by descriptor, as a change by path would fail at this length, and before
  // the first DOS call of the test.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2" + LevelsOf(25));
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"NOTES.TXT", "OTHER_~1.TXT"}));
  EXPECT_EQ(OpenedContent("NOTES.TXT"), "deep");
  EXPECT_EQ(OpenedContent("C:\\WORK_F~2" + LevelsOf(25) + "\\OTHER_~1.TXT"), "other");
  uint16_t handle = 0;
  ASSERT_EQ(platform::DosCreate("NEW.TXT", 0, handle), 0);
  uint32_t done = 0;
  ASSERT_EQ(platform::DosWrite(handle, "new", 3, done), 0);
  platform::DosClose(handle);
  // Read back through the deep directory itself, so a file written elsewhere would not pass.
  EXPECT_EQ(deep.ReadFile("NEW.TXT"), "new");
  ASSERT_EQ(platform::MakeDir("SUB"), 0);
  ASSERT_EQ(platform::ChangeDir("SUB"), 0);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2" + LevelsOf(25) + "\\SUB");
  ASSERT_EQ(platform::ChangeDir(".."), 0);
  // Works only after leaving SUB, as the current directory cannot be removed.
  EXPECT_EQ(platform::RemoveDir("SUB"), 0);
  ASSERT_EQ(platform::DosRename("NEW.TXT", "RENAMED.TXT"), 0);
  EXPECT_EQ(platform::DosDelete("RENAMED.TXT"), 0);
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"NOTES.TXT", "OTHER_~1.TXT"}));
  uint8_t attr = 0;
  ASSERT_EQ(platform::SetFileAttr("NOTES.TXT", platform::dosattr::kReadOnly | platform::dosattr::kArchive), 0);
  ASSERT_EQ(platform::GetFileAttr("NOTES.TXT", attr), 0);
  EXPECT_EQ(attr & platform::dosattr::kReadOnly, platform::dosattr::kReadOnly);
  EXPECT_EQ(platform::DosOpen("NOTES.TXT", platform::OpenMode::kWrite, handle), kAccessDenied);
  ASSERT_EQ(platform::SetFileAttr("NOTES.TXT", platform::dosattr::kArchive), 0);
  // Up one level, and back down by its DOS path.
  ASSERT_EQ(platform::ChangeDir(".."), 0);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2" + LevelsOf(24));
  // Goes down from the drive's root through all the aliases, unlike the single steps before.
  ASSERT_EQ(platform::ChangeDir("C:\\WORK_F~2" + LevelsOf(25)), 0);
  EXPECT_EQ(OpenedContent("NOTES.TXT"), "deep");
}

}  // namespace
}  // namespace zent::testing
