// Lists of directories whose DOS path passes 79 characters, and of one
// whose host path passes PATH_MAX: each lists its own entries, and a name
// picked there leads back into it, never to an ancestor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "list_test_support.h"
#include "support/deep_directory.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

// The window of a pick list over the current directory, its entries one per
// row; then the picks of the parent and of the subdirectory SUB, entered.
void ExpectListsOfItsOwn(ScriptedRun& run, const std::string& current) {
  ASSERT_EQ(platform::GetCurrentDir(), current);
  SetPickWindow(10, 3, 50, 14, 1, "");
  std::vector<std::string> shown;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shown = Block(run, 10, 3, 35, 6); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* SIZE&DATE"), "A.TXT");
  SetListHotKeyProc(nullptr);
  toolkit::HotKeySet() = {};
  EXPECT_EQ(shown, (std::vector<std::string>{"┌─────────────────────────", "│ A.TXT                  1",
                                             "│ B.TXT                  2", "└─────────────────────────"}));
  run.script().Key(keys::kEnter);
  std::string parent = PickFile("*.* DIRECTORY");
  EXPECT_EQ(parent, "..");
  run.script().Key(keys::kDown).Key(keys::kEnter);
  std::string sub = PickFile("*.* DIRECTORY");
  ASSERT_EQ(sub, "SUB");
  ASSERT_EQ(platform::ChangeDir(sub), 0);
  EXPECT_EQ(platform::GetCurrentDir(), current + "\\SUB");
  ASSERT_EQ(platform::ChangeDir(parent), 0);
  EXPECT_EQ(platform::GetCurrentDir(), current);
}

TEST(DeepLists, SeventeenLevelsListTheirOwnEntries) {
  ScriptedRun run;
  std::string host, dos = "C:\\WORK_F~2";
  for (int level = 1; level <= 17; ++level) {
    std::string name = std::string("D") + (level < 10 ? "0" : "") + std::to_string(level);
    host += name + "/";
    dos += "\\" + name;
  }
  run.WriteFile(host + "A.TXT", "a");
  run.WriteFile(host + "B.TXT", "bb");
  run.WriteFile(host + "SUB/C.TXT", "");
  ASSERT_EQ(platform::ChangeDir(dos), 0);
  ExpectListsOfItsOwn(run, dos);
}

TEST(DeepLists, ADirectoryDeeperThanPathMaxListsItsOwnEntries) {
  ScriptedRun run;
  zent::testing::DeepDirectory deep(run.root(), 25);
  deep.WriteFile("A.TXT", "a");
  deep.WriteFile("B.TXT", "bb");
  ASSERT_EQ(mkdirat(deep.Fd(), "SUB", 0755), 0);
  ASSERT_EQ(fchdir(deep.Fd()), 0);
  std::string dos = "C:\\WORK_F~2";
  for (int level = 1; level <= 25; ++level) dos += "\\LEVEL_~1";
  ExpectListsOfItsOwn(run, dos);
}

}  // namespace
}  // namespace zent::filelist::testing
