// The real-names view of the lists (F2) and the places of the tags, on a
// directory of dated notes whose DOS names are aliases that all look alike.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "list_test_support.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

using platform::KeyWord;

// The hot-key set knows F5 by this code, while the scripts press the same key as keys::F(5); the
// two must name one key or no snapshot is taken.
constexpr int kF5 = 191;

// All eight names share their first six characters, so their DOS names differ just in the final
// digit, 2024-0~1.MD to 2024-0~8.MD in this order. Tests that speak of the third note mean
// 2024-0~3.MD.
const std::vector<std::string> kNotes = {
    "2024-01-03 standup.md", "2024-01-10 standup.md", "2024-01-17 standup.md", "2024-01-24 standup.md",
    "2024-01-31 standup.md", "2024-02-07 standup.md", "2024-02-14 standup.md", "2024-02-28 standup.md",
};

// The files' times: 1 March 2024, 09:30, one minute apart in the order written.
void SetTime(const std::filesystem::path& path, int minute) {
  // The fields follow the C conventions: years count from 1900 and months from 0, so 2 is March.
  // Minutes 0 to 9 give 09:30 to 09:39, the times in the expected views.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 1;
  when.tm_hour = 9;
  when.tm_min = 30 + minute;
  // A negative value lets mktime work out whether daylight saving applies, so the stamp stands for
  // 09:30 local time in whatever zone the test runs.
  when.tm_isdst = -1;
  std::time_t stamp = std::mktime(&when);
  // The first element is the access time and the second the modification time; both get the same
  // stamp.
  struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// In C:\WORK_F~2 (so [..] is listed): the eight notes, an 8.3 name, a long
// directory name and a name whose first character no DOS name may have.
// F5 takes the list window (rows 4 to 17, columns 20 to 66) and CurrentName.
class DatedNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    int minute = 0;
    for (const std::string& note : kNotes) run.WriteFile(note, "notes of " + note.substr(0, 10) + "\n");
    run.WriteFile("TODO.TXT", "buy milk\n");
    run.WriteFile("+1 for Anna.txt", "yes\n");
    // The file is here to bring its directory into being; the lists show the directory as
    // [STANDU~1], never old.md.
    run.WriteFile("Standups of the previous year/old.md", "");
    for (const std::string& name : kNotes) SetTime(run.root() / name, minute++);
    SetTime(run.root() / "TODO.TXT", minute++);
    SetTime(run.root() / "+1 for Anna.txt", minute++);
    SetTagWindow(20, 4, 50, 21, 1, " Tag Files ");
    SetPickWindow(20, 4, 50, 21, 1, " Pick ");
    SetTagColors(0, 7, 15, 5);
    toolkit::HotKeySet() = {kF5};
    // Each F5 adds one element to both vectors, so shots[i] and names[i] describe the same moment.
    // A snapshot holds characters without colours; the highlighted entry is therefore recognised
    // by the name in the bottom edge and by CurrentName.
    SetListHotKeyProc([this] {
      shots.push_back(Block(run, 20, 4, 66, 17));
      names.push_back(std::string(CurrentName()));
    });
  }
  // Steps through the tags until an empty name marks the end, so it belongs after the TagFile call
  // whose result it reads.
  std::vector<std::string> TaggedNames() {
    std::vector<std::string> all;
    for (auto name = NextTaggedName(); !name.empty(); name = NextTaggedName()) all.push_back(name.str());
    return all;
  }
  // Queues the keys and returns; the list opened next consumes them. The queue for a list has to
  // end in a key that closes it, Enter or Esc.
  void Keys(const std::vector<KeyWord>& keys) {
    for (KeyWord key : keys) run.script().Key(key);
  }
  ScriptedRun run;
  std::vector<std::vector<std::string>> shots;
  std::vector<std::string> names;
};

const char* const kSpec = "*.* SIZE&DATE ADDDIRECTORIES";

// The window as the DOS view shows it with the highlight on the first note.
const std::vector<std::string> kDosView = {
    "┌───────────────── Tag Files ─────────────────┐", "│    [..]                                     │",
    "│    [STANDU~1]                               │", "│    2024-0~1.MD           20 03-01-24 09:30a │",
    "│    2024-0~2.MD           20 03-01-24 09:31a │", "│    2024-0~3.MD           20 03-01-24 09:32a │",
    "│    2024-0~4.MD           20 03-01-24 09:33a │", "│    2024-0~5.MD           20 03-01-24 09:34a │",
    "│    2024-0~6.MD           20 03-01-24 09:35a │", "│    2024-0~7.MD           20 03-01-24 09:36a │",
    "│    2024-0~8.MD           20 03-01-24 09:37a │", "│    TODO.TXT               9 03-01-24 09:38a │",
    "│    _1_FOR~1.TXT           4 03-01-24 09:39a │", "└─────────── 2024-01-03 standup.md ───────────┘",
};

// The same entries in the same places by their host names; the bottom edge
// names the highlighted entry's DOS name.
const std::vector<std::string> kRealNamesView = {
    "┌───────────────── Tag Files ─────────────────┐", "│    [..]                                     │",
    "│    [Standups of the previ~]                 │", "│    2024-01-03 standup.md    03-01-24 09:30a │",
    "│    2024-01-10 standup.md    03-01-24 09:31a │", "│    2024-01-17 standup.md    03-01-24 09:32a │",
    "│    2024-01-24 standup.md    03-01-24 09:33a │", "│    2024-01-31 standup.md    03-01-24 09:34a │",
    "│    2024-02-07 standup.md    03-01-24 09:35a │", "│    2024-02-14 standup.md    03-01-24 09:36a │",
    "│    2024-02-28 standup.md    03-01-24 09:37a │", "│    TODO.TXT                 03-01-24 09:38a │",
    "│    +1 for Anna.txt          03-01-24 09:39a │", "└──────────────── 2024-0~1.MD ────────────────┘",
};

TEST_F(DatedNotes, F2SwitchesTheWholeListAndBackWithTheHighlightInPlace) {
  // Two Down steps reach the first note, then F5 is pressed before, between and after two F2
  // presses. Comparing whole windows shows that order and line positions survive the switch,
  // although the real-names view gives up the size column for longer names.
  Keys({keys::kDown, keys::kDown, keys::F(5), keys::F(2), keys::F(5), keys::F(2), keys::F(5), keys::kEsc});
  EXPECT_EQ(TagFile(kSpec), 0);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0], kDosView);
  EXPECT_EQ(shots[1], kRealNamesView);
  EXPECT_EQ(shots[2], kDosView);
  // The quick view and every caller see the DOS name in both views.
  EXPECT_EQ(names, (std::vector<std::string>(3, "2024-0~1.MD ")));
}

TEST_F(DatedNotes, TheChoiceHoldsForTheNextListsUntilSwitchedBack) {
  // F2 in a tag list; the pick list after it opens in the real-names view,
  // F2 there switches back for the tag list after that.
  Keys({keys::F(2), keys::kEsc});
  EXPECT_EQ(TagFile(kSpec), 0);
  // This list gets no F2 before its F5, so the real names in its snapshot can come just from the
  // F2 pressed in the tag list before it. The F2 after the snapshot is what the third list depends
  // on.
  Keys({keys::kDown, keys::F(5), keys::F(2), keys::kEsc});
  EXPECT_EQ(PickFile("*.* DIRECTORY"), "");
  Keys({keys::kDown, keys::F(5), keys::kEsc});
  EXPECT_EQ(TagFile("*.* DIRECTORY"), 0);
  // Three lists but two snapshots: the first one is closed without an F5.
  ASSERT_EQ(shots.size(), 2u);
  // The snapshot is always 47 columns wide (20 to 66) and 14 rows high. These lists have two
  // entries, so the window takes 4 rows and the other 10 show the empty screen.
  const std::string blank(47, ' ');
  // The list line cuts the long name to 12 characters ending in a tilde, inside the brackets,
  // while the bottom edge has the DOS name without brackets.
  EXPECT_EQ(shots[0], (std::vector<std::string>{
                          "┌───── Pick ─────┐                             ",
                          "│ [..]           │                             ",
                          "│ [Standups of~] │                             ",
                          "└─── STANDU~1 ───┘                             ",
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                      }));
  // With the DOS view back, the roles are swapped: the alias is on the line and the host name in
  // the bottom edge, cut to 15 characters ending in three dots. The tag window is three columns
  // wider than the pick window, for the mark and the two-digit place.
  EXPECT_EQ(shots[1], (std::vector<std::string>{
                          "┌──── Tag Files ────┐                          ",
                          "│    [..]           │                          ",
                          "│    [STANDU~1]     │                          ",
                          "└─ Standups of ... ─┘                          ",
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                          blank,
                      }));
}

// Space toggles the tag and also moves the highlight down a line, which the key counts allow for.
// Four Down reach note 3; Space leaves the bar on note 4, three Up reach note 1; Space leaves it
// on note 2, three Down reach note 5.
TEST_F(DatedNotes, TagPlacesFollowTheTaggingOrderAndCloseUpOnAnUntag) {
  // Tag the third note, the first, the fifth; then untag the first note.
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kSpace, keys::kUp, keys::kUp, keys::kUp, keys::kSpace,
        keys::kDown, keys::kDown, keys::kDown, keys::kSpace, keys::F(5)});
  // The bar stands on note 6 after the last tag, so five Up lead back to note 1, where Space takes
  // the tag away. Place 2 becomes free and note 5 moves from 3 to 2; the F2 afterwards must not
  // disturb the places.
  Keys({keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kSpace, keys::F(5), keys::F(2), keys::F(5)});
  Keys({keys::kEnter});
  // Enter returns the number of tags left, 3 - 1 = 2. Lists left with Esc return 0 in these tests.
  EXPECT_EQ(TagFile(kSpec), 2);
  EXPECT_EQ(TaggedNames(), (std::vector<std::string>{"2024-0~3.MD", "2024-0~5.MD"}));
  ASSERT_EQ(shots.size(), 3u);
  // Element 0 is the top edge and elements 1 and 2 are the directories, so 3 to 7 are notes 1 to
  // 5.
  auto rows = [](const std::vector<std::string>& shot) {
    return std::vector<std::string>(shot.begin() + 3, shot.begin() + 8);
  };
  EXPECT_EQ(rows(shots[0]), (std::vector<std::string>{
                                "│► 2 2024-0~1.MD           20 03-01-24 09:30a │",
                                "│    2024-0~2.MD           20 03-01-24 09:31a │",
                                "│► 1 2024-0~3.MD           20 03-01-24 09:32a │",
                                "│    2024-0~4.MD           20 03-01-24 09:33a │",
                                "│► 3 2024-0~5.MD           20 03-01-24 09:34a │",
                            }));
  EXPECT_EQ(rows(shots[1]), (std::vector<std::string>{
                                "│    2024-0~1.MD           20 03-01-24 09:30a │",
                                "│    2024-0~2.MD           20 03-01-24 09:31a │",
                                "│► 1 2024-0~3.MD           20 03-01-24 09:32a │",
                                "│    2024-0~4.MD           20 03-01-24 09:33a │",
                                "│► 2 2024-0~5.MD           20 03-01-24 09:34a │",
                            }));
  EXPECT_EQ(rows(shots[2]), (std::vector<std::string>{
                                "│    2024-01-03 standup.md    03-01-24 09:30a │",
                                "│    2024-01-10 standup.md    03-01-24 09:31a │",
                                "│► 1 2024-01-17 standup.md    03-01-24 09:32a │",
                                "│    2024-01-24 standup.md    03-01-24 09:33a │",
                                "│► 2 2024-01-31 standup.md    03-01-24 09:34a │",
                            }));
}

TEST_F(DatedNotes, AClickThatUntagsClosesUpThePlacesToo) {
  // Lines on rows 5 to 16: the third note, the first, the fifth, the third again.
  run.script().Click(30, 9).Click(30, 7).Click(30, 11).Click(30, 9);
  Keys({keys::F(5), keys::kEsc});
  // Esc yields 0 even though two entries are still tagged, as the snapshot shows.
  EXPECT_EQ(TagFile(kSpec), 0);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(shots[0].begin() + 3, shots[0].begin() + 8),
            (std::vector<std::string>{
                "│► 1 2024-0~1.MD           20 03-01-24 09:30a │",
                "│    2024-0~2.MD           20 03-01-24 09:31a │",
                "│    2024-0~3.MD           20 03-01-24 09:32a │",
                "│    2024-0~4.MD           20 03-01-24 09:33a │",
                "│► 2 2024-0~5.MD           20 03-01-24 09:34a │",
            }));
}

TEST_F(DatedNotes, TagPlacesPastNinetyNineShowAsPlusSigns) {
  // These names are added before the list reads the directory: 12 + 90 = 102 entries, more than
  // the 16 lines can show, so this list scrolls.
  for (int n = 1; n <= 90; ++n) run.WriteFile("more " + std::to_string(n) + ".md", "");
  // 102 entries: tag all but [..] from the top, then look at the last page.
  std::vector<std::string> window;
  // Takes the place of the fixture's procedure, because the full window height down to row 21 is
  // needed here; without sizes and dates 21 columns are enough.
  SetListHotKeyProc([&] { window = Block(run, 20, 4, 40, 21); });
  Keys({keys::kDown});
  // One Space per entry after [..]: each tags a line and steps to the next, so entry n gets place
  // n - 1. Entry 100 has place 99, and entries 101 and 102 have 100 and 101, too wide for the two
  // columns.
  for (int n = 0; n < 101; ++n) Keys({keys::kSpace});
  Keys({keys::F(5), keys::kEsc});
  EXPECT_EQ(TagFile("*.* ADDDIRECTORIES"), 0);
  // 18 rows are two edges and 16 lines. Leaving out the last element, the bottom edge, makes
  // elements 13 to 16 the last four entries.
  ASSERT_EQ(window.size(), 18u);
  // The last four lines: places 98 and 99, then the two later tags.
  EXPECT_EQ(std::vector<std::string>(window.begin() + 13, window.end() - 1), (std::vector<std::string>{
                                                                                 "│►98 MORE_~24.MD    │",
                                                                                 "│►99 MORE_~25.MD    │",
                                                                                 "│►++ TODO.TXT       ↑",
                                                                                 "│►++ _1_FOR~1.TXT   │",
                                                                             }));
}

TEST_F(DatedNotes, LetterSearchGoesByTheNamesShown) {
  // From [..]: "+" finds the name that begins with it only in the real-names
  // view, "_" only in the DOS view; "t" finds TODO.TXT in both.
  Keys({keys::F(2), platform::KeyForChar('+'), keys::F(5), keys::kHome, platform::KeyForChar('_'), keys::F(5),
        platform::KeyForChar('t'), keys::F(5), keys::F(2), keys::kHome, platform::KeyForChar('+'), keys::F(5),
        platform::KeyForChar('_'), keys::F(5), keys::kEsc});
  EXPECT_EQ(TagFile(kSpec), 0);
  EXPECT_EQ(names,
            (std::vector<std::string>{"_1_FOR~1.TXT", "[..]        ", "TODO.TXT    ", "[..]        ", "_1_FOR~1.TXT"}));
  ASSERT_EQ(shots.size(), 5u);
  // The Anna file is the twelfth and last entry, hence element 12, with the bottom edge right
  // after it.
  EXPECT_EQ(shots[0][12], "│    +1 for Anna.txt          03-01-24 09:39a │");
  EXPECT_EQ(shots[0][13], "└─────────────── _1_FOR~1.TXT ────────────────┘");
}

// The cases come in pairs, one for each view, that must give the same DOS name. One Down from [..]
// is the directory and three are note 2; the last pair needs different letters, since the search
// follows the names shown.
TEST_F(DatedNotes, WhatAPickListHandsBackIsTheSameInBothViews) {
  struct PickCase {
    bool realNames;
    std::vector<KeyWord> keys;
    const char* picked;
  };
  const std::vector<PickCase> cases = {
      {false, {keys::kDown}, "STANDU~1"},
      {true, {keys::kDown}, "STANDU~1"},
      {false, {keys::kDown, keys::kDown, keys::kDown}, "2024-0~2.MD"},
      {true, {keys::kDown, keys::kDown, keys::kDown}, "2024-0~2.MD"},
      {false, {platform::KeyForChar('_')}, "_1_FOR~1.TXT"},
      {true, {platform::KeyForChar('+')}, "_1_FOR~1.TXT"},
  };
  for (const PickCase& c : cases) {
    // Sets the view directly before the list opens, so the key sequences need no F2 and no case
    // depends on the view the one before it left.
    RealNamesView() = c.realNames;
    Keys(c.keys);
    Keys({keys::kEnter});
    EXPECT_EQ(PickFile("*.* ADDDIRECTORIES"), c.picked) << c.realNames;
    // The record of the picked entry must agree with the returned name, also for the directory,
    // which comes back without its brackets.
    EXPECT_EQ(PickedEntry().name, c.picked) << c.realNames;
  }
}

}  // namespace
}  // namespace zent::filelist::testing
