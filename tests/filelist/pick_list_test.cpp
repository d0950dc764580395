#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <ctime>

#include "list_test_support.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

using platform::KeyWord;

std::string Numbered(int n) { return std::string("F") + (n < 10 ? "0" : "") + std::to_string(n) + ".TXT"; }

// Thirty files F01.TXT..F30.TXT in a pick window with ten visible lines.
class LongPickList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 30; ++n) run.WriteFile(Numbered(n), "");
    SetPickWindow(10, 3, 40, 14, 1, "");
  }
  ScriptedRun run;
};

struct KeyCase {
  std::vector<KeyWord> keys;
  int expected;  // the number of the chosen file
};

TEST_F(LongPickList, KeyTableAndTheControlKeysThatStandForIt) {
  const std::vector<KeyCase> cases = {
      {{keys::kDown, keys::kDown}, 3},
      {{keys::Ctrl('X'), keys::Ctrl('X')}, 3},
      {{keys::kTab}, 2},
      {{keys::kSpace}, 2},
      {{keys::kDown, keys::kUp}, 1},
      {{keys::kDown, keys::kDown, keys::Ctrl('E')}, 2},
      {{keys::kDown, keys::kShiftTab}, 1},
      {{keys::kPgDn}, 11},
      {{keys::Ctrl('C'), keys::Ctrl('C')}, 21},
      {{keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn}, 30},
      {{keys::kPgDn, keys::kDown, keys::kPgUp}, 2},
      {{keys::kPgDn, keys::Ctrl('R')}, 1},
      {{keys::kEnd}, 30},
      {{keys::kEnd, keys::kHome}, 1},
      {{keys::kEnd, keys::Ctrl('A')}, 1},
      {{keys::kUp}, 1},
      {{keys::kEnd, keys::kDown}, 30},
      // Without the arrow exit, Left, Right and their control keys do nothing.
      {{keys::kLeft, keys::kRight, keys::Ctrl('S'), keys::Ctrl('D'), keys::kDown}, 2},
      {{keys::F(7), keys::kIns, keys::kDown}, 2},
  };
  for (const KeyCase& c : cases) {
    for (KeyWord key : c.keys) run.script().Key(key);
    run.script().Key(keys::kEnter);
    EXPECT_EQ(PickFile("*.*"), Numbered(c.expected)) << "case ending in " << c.expected;
  }
}

TEST_F(LongPickList, EscAndTheArrowExitChooseNothing) {
  run.script().Key(keys::kDown).Key(keys::kEsc);
  EXPECT_EQ(PickFile("*.*"), "");
  EXPECT_EQ(PickedEntry().attr, 0);
  EXPECT_TRUE(PickedEntry().name.empty());
  ListArrowExit() = true;
  for (KeyWord key : {keys::kLeft, keys::kRight, keys::Ctrl('S'), keys::Ctrl('D')}) {
    run.script().Key(keys::kDown).Key(key);
    EXPECT_EQ(PickFile("*.*"), "");
  }
}

TEST_F(LongPickList, OnlyVisibleLinesAreDrawnAndTheListScrolls) {
  std::vector<std::vector<std::string>> shots;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shots.push_back(Block(run, 10, 3, 27, 14)); });
  run.script().Key(keys::F(5));
  for (int i = 0; i < 10; ++i) run.script().Key(keys::kDown);
  run.script().Key(keys::F(5)).Key(keys::kEnd).Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.*"), "F30.TXT");
  ASSERT_EQ(shots.size(), 3u);
  // Width: left + 17. The down arrow shows while entries lie below, the up
  // arrow once the first entry has left the top.
  EXPECT_EQ(shots[0], (std::vector<std::string>{
                          "┌────────────────┐",
                          "│ F01.TXT        │",
                          "│ F02.TXT        │",
                          "│ F03.TXT        │",
                          "│ F04.TXT        │",
                          "│ F05.TXT        │",
                          "│ F06.TXT        │",
                          "│ F07.TXT        │",
                          "│ F08.TXT        │",
                          "│ F09.TXT        │",
                          "│ F10.TXT        ↓",
                          "└────────────────┘",
                      }));
  EXPECT_EQ(shots[1][1], "│ F02.TXT        │");
  EXPECT_EQ(shots[1][9], "│ F10.TXT        ↑");
  EXPECT_EQ(shots[1][10], "│ F11.TXT        ↓");
  EXPECT_EQ(shots[2][1], "│ F21.TXT        │");
  EXPECT_EQ(shots[2][9], "│ F29.TXT        ↑");
  EXPECT_EQ(shots[2][10], "│ F30.TXT        │");
}

TEST_F(LongPickList, SeedNearTheEndLeavesRowsEmptyAndClicksThereDoNothing) {
  std::vector<std::string> shot;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shot = Block(run, 10, 3, 27, 14); });
  // The start entry F29 is put in the middle: F24..F30 fill seven lines.
  run.script().Key(keys::F(5)).Click(15, 12).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* SEED=F29.TXT"), "F29.TXT");
  EXPECT_EQ(shot[1], "│ F24.TXT        │");
  EXPECT_EQ(shot[7], "│ F30.TXT        │");
  EXPECT_EQ(shot[8], "│                │");
}

// [DOCS], A.TXT, README.TXT and ZZ.TXT; the highlight starts on [DOCS].
class SearchList : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFiles(run, {"A.TXT", "README.TXT", "ZZ.TXT", "DOCS/X"});
    SetPickWindow(10, 3, 40, 14, 1, "");
  }
  ScriptedRun run;
};

struct SearchCase {
  std::vector<std::string> typed;  // each typed after a pause, so that no key waits during a search
  std::string chosen;
};

TEST_F(SearchList, FirstLetterFindsTheNextMatchAndWraps) {
  const std::vector<SearchCase> cases = {
      {{"r"}, "README.TXT"},
      {{"R"}, "README.TXT"},
      // Nothing after README matches Q: to the end, round from the top, back to README.
      {{"r", "q"}, "README.TXT"},
      // A matches only before the start: found after the wrap.
      {{"r", "a"}, "A.TXT"},
      {{"z"}, "ZZ.TXT"},
      // "[" finds the next directory; from the last entry the search starts at the top.
      {{"z", "["}, "DOCS"},
      {{"z", "a"}, "A.TXT"},
  };
  for (const SearchCase& c : cases) {
    run.script().Key(keys::kDown);  // on A.TXT
    for (const std::string& typed : c.typed) run.script().Wait(10).Type(typed);
    run.script().Wait(10).Key(keys::kEnter);
    EXPECT_EQ(PickFile("*.* ADDDIRECTORIES"), c.chosen) << c.typed.back();
  }
}

// Keys typed ahead of the list: the F5 procedure puts them into the keyboard buffer.
void TypeAhead(std::vector<KeyWord> keysAhead) {
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([keysAhead] {
    for (KeyWord key : keysAhead) platform::CurrentMachine().StuffKey(key);
  });
}

TEST_F(SearchList, WaitingKeyStopsTheSearchAndIsDiscarded) {
  // From A.TXT (below [..] and DOCS), q walks down one line to README, sees
  // Esc waiting, drops it and stops there.
  TypeAhead({platform::KeyForChar('q'), keys::kEsc});
  run.script().Key(keys::kDown).Key(keys::kDown).Key(keys::F(5)).Wait(10).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* ADDDIRECTORIES"), "README.TXT");
}

TEST_F(SearchList, WaitingKeyStopsTheWayToTheEnd) {
  // End finds Down waiting and stops at once; Down then moves one line, from
  // [..] to DOCS.
  TypeAhead({keys::kEnd, keys::kDown});
  run.script().Key(keys::F(5)).Wait(10).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* ADDDIRECTORIES"), "DOCS");
}

TEST(PickFile, DirectoryListChoosesTheParent) {
  ScriptedRun run;
  WriteFiles(run, {"WORK/DOCS/X.TXT", "WORK/A.TXT"});
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* DIRECTORY"), "..");
  EXPECT_EQ(PickedEntry().attr & platform::dosattr::kDirectory, platform::dosattr::kDirectory);
  EXPECT_EQ(PickedEntry().name, "..");
  run.script().Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* DIRECTORY"), "DOCS");
  // The list is freed again before PickFile returns.
  EXPECT_EQ(EntryCount(), 0);
}

TEST(PickFile, NoExtensionListReturnsTheFullName) {
  ScriptedRun run;
  run.WriteFile("README.TXT", "twelve bytes");
  run.WriteFile("NOTES.DOC", "");
  std::vector<std::string> shot;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shot = Block(run, 11, 11, 22, 13); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.TXT NOEXTENSION"), "README.TXT");
  // One entry, eleven columns right of the left edge.
  EXPECT_EQ(shot, (std::vector<std::string>{"┌──────────┐", "│ README   │", "└──────────┘"}));
  EXPECT_EQ(PickedEntry().name, "README.TXT");
  EXPECT_EQ(PickedEntry().size, 12u);
  EXPECT_EQ(PickedEntry().attr & platform::dosattr::kDirectory, 0);
}

TEST(PickFile, MaskWithADirectoryPartKeepsItInTheName) {
  ScriptedRun run(InDriveRoot());
  WriteFiles(run, {"DOCS/README.TXT", "TOP.TXT"});
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("c:\\docs\\*.txt"), "C:\\DOCS\\README.TXT");
  EXPECT_EQ(PickedEntry().name, "README.TXT");
  ASSERT_EQ(platform::ChangeDir("C:\\DOCS"), 0);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.TXT"), "README.TXT");
  // A drive alone is a directory part too.
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("C:*.TXT"), "C:\\DOCS\\README.TXT");
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("..\\*.TXT"), "C:\\TOP.TXT");
}

TEST(PickFile, SizeAndDateLinesWidenTheWindowAndReturnTheBareName) {
  ScriptedRun run;
  run.WriteFile("README.TXT", "");
  // Written at 14:05 local time, whenever the test runs.
  std::tm afternoon{};
  afternoon.tm_year = 126;
  afternoon.tm_mon = 11;
  afternoon.tm_mday = 20;
  afternoon.tm_hour = 14;
  afternoon.tm_min = 5;
  afternoon.tm_isdst = -1;
  timeval stamp[2] = {{std::mktime(&afternoon), 0}, {std::mktime(&afternoon), 0}};
  ASSERT_EQ(utimes((run.root() / "README.TXT").c_str(), stamp), 0);
  std::vector<std::string> shot;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shot = Block(run, 11, 11, 54, 13); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.* SIZE&DATE"), "README.TXT");
  // The right frame stands at left + 17 + 26 = column 54; name padded to 15, then size and date.
  ASSERT_EQ(shot.size(), 3u);
  EXPECT_EQ(shot[1].rfind("│ README.TXT             0 ", 0), 0u) << shot[1];
  const std::string end = "12-20-26 02:05p │";
  EXPECT_EQ(shot[1].substr(shot[1].size() - end.size()), end) << shot[1];
}

TEST(PickFile, EmptyListShowsTheNoFilesBoxUntilEsc) {
  ScriptedRun run;
  SetPickWindow(10, 3, 40, 14, 1, "");
  SetPickColors(0, 7, 15, 5);
  std::vector<std::string> shot;
  uint8_t attr = 0;
  run.machine().AddTickHandler([&] {
    shot = Block(run, 10, 3, 24, 5);
    attr = run.AttrAt(11, 4);
  });
  std::vector<std::string> before = run.Rows();
  run.script().Wait(200).Key(keys::kEnter).Wait(200).Key(keys::kEsc);
  EXPECT_EQ(PickFile("*.*"), "");
  EXPECT_EQ(shot, (std::vector<std::string>{"┌Press <Esc>─┐ ", "│No Files    │ ", "└────────────┘ "}));
  EXPECT_EQ(attr, 0x70);
  EXPECT_EQ(run.Rows(), before);
  // A right-button release over the box closes it as well.
  run.script().Wait(200).Click(12, 4, platform::MouseButton::kRight);
  EXPECT_EQ(PickFile("*.*"), "");
  EXPECT_EQ(run.Rows(), before);
}

// The directory list where the current directory cannot be listed: the
// parent alone, and choosing it leads out.
std::vector<std::string> DirectoryListOfTheCurrentDirectory(ScriptedRun& run, std::string& chosen) {
  SetPickWindow(10, 3, 40, 14, 1, "");
  std::vector<std::string> shot;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shot = Block(run, 10, 3, 40, 5); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  chosen = PickFile("*.* DIRECTORY");
  return shot;
}

const std::vector<std::string> kParentAlone = {"┌────────────────┐             ", "│ [..]           │             ",
                                               "└────────────────┘             "};

TEST(PickFile, ADirectoryRemovedMeanwhileStillOffersTheParent) {
  ScriptedRun run;
  WriteFiles(run, {"Gone Room/X.TXT"});
  ASSERT_EQ(platform::ChangeDir("GONE_R~1"), 0);
  std::filesystem::remove_all(run.root() / "Gone Room");
  std::string chosen;
  EXPECT_EQ(DirectoryListOfTheCurrentDirectory(run, chosen), kParentAlone);
  EXPECT_EQ(chosen, "..");
  ASSERT_EQ(platform::ChangeDir(chosen), 0);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
}

TEST(PickFile, ADirectoryThatCannotBeReadStillOffersTheParent) {
  // An execute-only directory (0711 of another owner, here 0111 of the user's
  // own) can be entered but not read; root reads every directory, so the
  // test runs as another user.
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        bool ok = true;
        {
          ScriptedRun run;
          WriteFiles(run, {"Execute Only/X.TXT"});
          std::filesystem::permissions(run.root() / "Execute Only", std::filesystem::perms(0111));
          ok = platform::ChangeDir("EXECUT~1") == 0;
          std::string chosen;
          std::vector<std::string> shot = DirectoryListOfTheCurrentDirectory(run, chosen);
          ok = ok && shot == kParentAlone && chosen == "..";
          for (const std::string& row : shot) std::fprintf(stderr, "%s\n", row.c_str());
          std::fprintf(stderr, "chosen: %s\n", chosen.c_str());
        }
        _exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zent::filelist::testing
