#include <gtest/gtest.h>

#include "list_test_support.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

constexpr int kF5 = 191;

// A tag list over C:\ in the main program's tag window; F5 takes a picture of
// the screen while the list is open.
class TagList : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTagWindow(20, 4, 50, 21, 1, " Tag Files ");
    SetTagColors(0, 7, 15, 5);
    toolkit::HotKeySet() = {kF5};
    SetListHotKeyProc([this] {
      shots.push_back(Block(run, 20, 4, 40, 10));
      names.push_back(std::string(CurrentName()));
      rowAttrs.push_back(run.Attrs(7).substr(2 * 20, 2 * 17));
    });
  }
  std::vector<std::string> Names() {
    std::vector<std::string> all;
    for (auto name = NextTaggedName(); !name.empty(); name = NextTaggedName()) all.push_back(name.str());
    return all;
  }
  ScriptedRun run;
  std::vector<std::vector<std::string>> shots;
  std::vector<std::string> names;
  std::vector<std::string> rowAttrs;  // inner cells of row 7
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(TagList, ShortListShrinksTheWindowAndShowsNoArrows) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  run.script().Key(keys::kDown).Key(keys::kSpace).Key(keys::F(5)).Key(keys::kEsc);
  EXPECT_EQ(TagFile("*.*"), 0);
  ASSERT_EQ(shots.size(), 1u);
  // Three lines plus the frame, 21 columns wide (left + 20); B tagged first, C highlighted.
  EXPECT_EQ(shots[0], (std::vector<std::string>{
                          "┌──── Tag Files ────┐",
                          "│    A.TXT          │",
                          "│► 1 B.TXT          │",
                          "│    C.TXT          │",
                          "└───────────────────┘",
                          "                     ",
                          "                     ",
                      }));
  EXPECT_EQ(names[0], "C.TXT");
}

TEST_F(TagList, NamesComeBackInTaggingOrder) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  run.script().Key(keys::kDown).Key(keys::kDown).Key(keys::kSpace).Key(keys::kHome).Key(keys::kSpace).Key(keys::kSpace);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"C.TXT", "A.TXT", "B.TXT"}));
  EXPECT_EQ(NextTaggedName(), "");
}

TEST_F(TagList, EnterWithoutTagsTagsTheHighlightedEntry) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  run.script().Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"B.TXT"});
}

TEST_F(TagList, EscDropsTheTags) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  run.script().Key(keys::kSpace).Key(keys::kSpace).Key(keys::kEsc);
  EXPECT_EQ(TagFile("*.*"), 0);
  EXPECT_EQ(NextTaggedName(), "");
}

TEST_F(TagList, ArrowExitKeepsTheTagsAsTheyAre) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  ListArrowExit() = true;
  run.script().Key(keys::kSpace).Key(keys::kDown).Key(keys::kSpace).Key(keys::kLeft);
  EXPECT_EQ(TagFile("*.*"), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  // Nothing tagged: Right (and Ctrl-D, which stands for it) end with none.
  run.script().Key(keys::kRight);
  EXPECT_EQ(TagFile("*.*"), 0);
  run.script().Key(keys::Ctrl('D'));
  EXPECT_EQ(TagFile("*.*"), 0);
  // Switched off, Left does nothing and the list goes on.
  ListArrowExit() = false;
  run.script().Key(keys::kLeft).Key(keys::kDown).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"B.TXT"});
}

TEST_F(TagList, SpaceOnTheLastEntryTagsItAndStays) {
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  run.script().Key(keys::kEnd).Key(keys::kSpace).Key(keys::F(5)).Key(keys::kSpace).Key(keys::kSpace);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(shots[0][3], "│► 1 C.TXT          │");
  EXPECT_EQ(names[0], "C.TXT");
  // The bar stays on C, bright white on magenta, from the second inner column;
  // the mark takes the data-entry colour, here set to the list's own colours.
  EXPECT_EQ(rowAttrs[0], "70" + Repeat("5F", 16));
  EXPECT_EQ(Names(), std::vector<std::string>{"C.TXT"});
}

TEST_F(TagList, TaggedLineIsNotFoundByItsLetter) {
  WriteFiles(run, {"A.TXT", "README.TXT", "ZZ.TXT"});
  run.script().Key(keys::kDown).Key(keys::kSpace).Key(keys::kHome).Type("r").Key(keys::F(5)).Key(keys::kSpace);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 2);
  EXPECT_EQ(names[0], "A.TXT");
  EXPECT_EQ(Names(), (std::vector<std::string>{"README.TXT", "A.TXT"}));
}

TEST_F(TagList, HotKeyRunsTheProcedureWithItsCode) {
  WriteFiles(run, {"A.TXT", "B.TXT"});
  int seen = 0;
  SetListHotKeyProc([&] { seen = toolkit::LastHotKey(); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(seen, kF5);
  // F5 had no other effect: the highlight stayed on A.
  EXPECT_EQ(NextTaggedName(), "A.TXT");
  // Without a procedure F5 is just an ignored key.
  SetListHotKeyProc(nullptr);
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
}

TEST_F(TagList, DirectoryPartOfTheMaskIsNotInTheNames) {
  WriteFiles(run, {"DOCS/README.TXT", "DOCS/SUB/X.TXT", "TOP.TXT"});
  // [..], [SUB], README.TXT: tag README.TXT, then SUB.
  run.script().Key(keys::kEnd).Key(keys::kSpace).Key(keys::kHome).Key(keys::kDown).Key(keys::kSpace);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(TagFile("docs\\*.* adddirectories"), 2);
  EXPECT_EQ(CurrentListSettings().dirPrefix, "DOCS\\");
  EXPECT_EQ(Names(), (std::vector<std::string>{"README.TXT", "SUB"}));
}

TEST_F(TagList, EmptyListShowsTheNoFilesBox) {
  run.WriteFile("A.TXT", "");
  std::vector<std::string> before = run.Rows();
  run.script().Key(keys::kEnter).Key(keys::F(5)).Key(keys::kEsc);
  SetListHotKeyProc(nullptr);
  // The box waits for Esc alone; F5 and Enter are read and ignored.
  EXPECT_EQ(TagFile("*.XYZ"), 0);
  EXPECT_EQ(run.Rows(), before);
}

TEST_F(TagList, ShortHeapForATagIsFatal) {
  WriteFiles(run, {"A.TXT", "B.TXT"});
  // The hot-key procedure takes what is left of the heap arena.
  SetListHotKeyProc([this] {
    platform::HeapArena& heap = run.machine().Heap();
    while (heap.MaxAvail() > 0 && heap.Allocate(heap.MaxAvail()) != nullptr) {
    }
  });
  run.script().Key(keys::F(5)).Key(keys::kSpace);
  auto error = FatalOf([] { TagFile("*.*"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Code(), 217);
  EXPECT_NE(run.Row(1).find("Insufficient memory [TagItems]"), std::string::npos) << run.Dump();
}

}  // namespace
}  // namespace zent::filelist::testing
