// zent in a directory whose names need aliases: the combine asks before any
// existing host file is written, whatever name was typed; Delete Backups and
// the lists stay in zent's own directory while siblings come and go, and
// judge a backup by its host name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "filelist/list_window.h"
#include "platform/dos/dos.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/run_state.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

namespace fs = std::filesystem;
using platform::keys::kEnter;
using platform::keys::kEsc;

void PrepareCombine(const std::string& outputName) {
  ui::SaveCursorShape();
  Run().mask = "*.*";
  Run().taggedCountText = "0";
  Run().helpRow = 24;
  Run().blankText = std::string(39, ' ');
  Run().outputName = outputName;
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
}

// Tags NEW.TXT alone (the letter N finds it), confirms, and answers the
// Exists question with `answer` when it comes.
void CombineNewTxt(testing::ScriptedRun& run, const char* answer) {
  run.script().Type("n ").Key(kEnter).Type("y").Type(answer);
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
}

TEST(AliasedCombine, TheExistsQuestionComesForEveryHostFileTheOutputNameReaches) {
  struct Case {
    const char* what;
    const char* outputName;
    std::map<std::string, std::string> existing;  // host name -> content
    const char* answer;
    std::map<std::string, std::string> after;
  } cases[] = {
      {"a host name that is no DOS name", "PAGE.HTML", {{"page.html", "old"}}, "b", {{"page.html", "old"}}},
      {"a pair equal ignoring case, the exact name overwritten",
       "README.TXT",
       {{"readme.txt", "lower"}, {"README.TXT", "upper"}},
       "o",
       {{"readme.txt", "lower"}, {"README.TXT", "new\r\n"}}},
      {"a pair equal ignoring case, bailed out",
       "CASE.TXT",
       {{"Case.txt", "one"}, {"case.txt", "two"}},
       "b",
       {{"Case.txt", "one"}, {"case.txt", "two"}}},
  };
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    PrepareCombine(c.outputName);
    run.WriteFile("NEW.TXT", "new");
    for (const auto& [name, content] : c.existing) run.WriteFile(name, content);
    CombineNewTxt(run, c.answer);
    EXPECT_TRUE(run.script().Showed("Exists... What should I do?")) << c.what;
    for (const auto& [name, content] : c.after) EXPECT_EQ(run.ReadFile(name), content) << c.what << ": " << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(run.root()), fs::directory_iterator()), c.after.size() + 1)
        << c.what << ": no other file was made";
  }
}

TEST(AliasedCombine, AnOutputNameThatIsNoDosNameIsFoundByTheNextCombine) {
  testing::ScriptedRun run;
  run.WriteFile("NEW.TXT", "new");
  // What the Output File form keeps of "all-notes-2024.txt".
  PrepareCombine("ALL-NOTES-20");
  CombineNewTxt(run, "");
  EXPECT_FALSE(run.script().Showed("Exists... What should I do?"));
  ASSERT_EQ(run.ReadFile("ALL-NOTES-20"), "new\r\n");
  PrepareCombine("ALL-NOTES-20");
  CombineNewTxt(run, "b");
  EXPECT_TRUE(run.script().Showed("The File: ALL-NOTES-20"));
  EXPECT_EQ(run.ReadFile("ALL-NOTES-20"), "new\r\n");
  PrepareCombine("ALL-NOTES-20");
  CombineNewTxt(run, "a");
  EXPECT_EQ(run.ReadFile("ALL-NOTES-20"), "new\r\nnew\r\n");
}

void RunUntilWaiting() { EXPECT_THROW(RunZent({}), platform::ScriptExhausted); }

TEST(AliasedTools, DeleteBackupsDeletesOnlyFilesWhoseHostNameEndsInBak) {
  testing::ScriptedRun run;
  for (const char* name : {"long name one.bak", "long name three.bak", "long name two.bak", "Mixed.Bak", "PLAIN.BAK",
                           "report.bakery", "X.BAKX", "notes.txt"})
    run.WriteFile(name, name);
  run.script().Type("t").Type("d").Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("Deleting: LONG_N~1.BAK"));
  std::map<std::string, bool> left;
  for (const auto& entry : fs::directory_iterator(run.root())) left[entry.path().filename().string()] = true;
  EXPECT_EQ(left, (std::map<std::string, bool>{{"X.BAKX", true}, {"notes.txt", true}, {"report.bakery", true}}));
  EXPECT_EQ(run.Cells(4, 44, 64), "Change Current Dir  ►") << "no fatal error: the menu is open again\n" << run.Dump();
}

TEST(AliasedTools, SiblingsComingAndGoingNeverMoveZentOutOfItsDirectory) {
  testing::ScriptedRun run;
  run.WriteFile("longdirname_b/OLD.BAK", "own");
  run.WriteFile("longdirname_b/OWN.TXT", "own");
  run.WriteFile("longdirname_b/OWNSUB/KEEP.TXT", "");
  run.WriteFile("longdirname_c/OLD.BAK", "gone soon");
  ASSERT_EQ(platform::ChangeDir("longdirname_b"), 0);
  ASSERT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\LONGDI~1");
  // Once zent waits for its first key, a sibling sorting first arrives (the
  // one that would take LONGDI~1) and another one goes.
  bool changed = false;
  int handler = run.machine().AddTickHandler([&] {
    if (changed) return;
    changed = true;
    run.WriteFile("longdirname_a/OLD.BAK", "sibling");
    run.WriteFile("longdirname_a/THEIRS.TXT", "sibling");
    run.WriteFile("longdirname_a/THEIRSUB/KEEP.TXT", "");
    fs::remove_all(run.root() / "longdirname_c");
  });
  // Select Files (after naming an output file), then Delete Backups, then
  // the directory list of Change Current Dir.
  run.script().Wait(100).Type("o").Type("OUT.TXT").Key(kEnter).Type("s").Wait(100).Key(kEsc);
  run.script().Type("t").Type("d").Wait(100).Type("c").Wait(100);
  RunUntilWaiting();
  run.machine().RemoveTickHandler(handler);
  ASSERT_TRUE(changed);
  EXPECT_FALSE(run.Exists("longdirname_b/OLD.BAK"));
  EXPECT_EQ(run.ReadFile("longdirname_a/OLD.BAK"), "sibling");
  EXPECT_TRUE(run.script().Showed("OWN.TXT")) << "the tag list is zent's own directory";
  EXPECT_FALSE(run.script().Showed("THEIRS.TXT"));
  EXPECT_TRUE(run.script().Showed("OWNSUB")) << run.Dump();
  EXPECT_FALSE(run.script().Showed("THEIRSUB"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\LONGDI~1");
}

}  // namespace
}  // namespace zent::app
