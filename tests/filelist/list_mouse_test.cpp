#include <gtest/gtest.h>

#include "list_test_support.h"

namespace zent::filelist::testing {
namespace {

using platform::MouseButton;

std::string Numbered(int n) { return std::string("F") + (n < 10 ? "0" : "") + std::to_string(n) + ".TXT"; }

int NumberOf(const std::string& name) { return name.size() == 7 ? std::stoi(name.substr(1, 2)) : 0; }

// F01..F30 in a pick window of ten lines: lines on rows 4..13, columns 11..26;
// the up-arrow cell at (27, 12), the down-arrow cell at (27, 13).
class MousePickList : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 30; ++n) run.WriteFile(Numbered(n), "");
    SetPickWindow(10, 3, 40, 14, 1, "");
  }
  int Picked() { return NumberOf(PickFile("*.*")); }
  ScriptedRun run;
};

TEST_F(MousePickList, ClickAndDragMoveTheHighlight) {
  run.script().Click(15, 6).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 3);
  run.script().Press(15, 4).Drag(15, 5).Drag(15, 9).Release(15, 9).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 6);
  // The frame and the cells right of the lines are no lines.
  run.script().Click(10, 6).Click(27, 8).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 1);
}

TEST_F(MousePickList, DoubleClickChoosesAndTheRightButtonLeaves) {
  run.script().Click(15, 7).Click(15, 7);
  EXPECT_EQ(Picked(), 4);
  // Two clicks on different lines are no double click.
  run.script().Click(15, 7).Click(15, 8).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 5);
  run.script().Key(keys::kDown).Press(10, 3, MouseButton::kRight);
  EXPECT_EQ(Picked(), 0);
}

TEST_F(MousePickList, HeldDownArrowScrollsAboutNineLinesASecond) {
  run.script().Press(27, 13).Wait(1000).Release(27, 13).Key(keys::kEnter);
  int moves = Picked() - 1;
  EXPECT_GE(moves, 8);
  EXPECT_LE(moves, 10);
  // Held for four seconds it stops at the last entry.
  run.script().Press(27, 13).Wait(4000).Release(27, 13).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 30);
}

TEST_F(MousePickList, KeysTypedWhileTheArrowIsHeldActAfterTheRelease) {
  // Twenty keys, more than the key buffer holds, come between the press and
  // the release: the release still arrives, the list stops, then every key acts.
  run.script().Press(27, 13).Wait(500);
  for (int i = 0; i < 20; ++i) run.script().Key(keys::kDown);
  run.script().Release(27, 13).Key(keys::kEnter);
  int picked = Picked();
  // 4-6 lines while held (as ArrowClickMovesOneLine shows), then the 20 keys.
  EXPECT_GE(picked, 1 + 4 + 20);
  EXPECT_LE(picked, 1 + 6 + 20);
  EXPECT_TRUE(run.script().ScriptEmpty());
}

TEST_F(MousePickList, ArrowClickMovesOneLine) {
  run.script().Click(27, 13).Click(27, 13).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 3);
  // Two tick pairs pass before the repetition starts: a short hold is one move.
  run.script().Press(27, 13).Wait(50).Release(27, 13).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 2);
  run.script().Key(keys::kEnd).Press(27, 12).Wait(500).Release(27, 12).Key(keys::kEnter);
  int moves = 30 - Picked();
  EXPECT_GE(moves, 4);
  EXPECT_LE(moves, 6);
}

TEST_F(MousePickList, WheelMovesOneLinePerNotchOverTheWindow) {
  auto wheel = [&](int column, int row, MouseButton notch, int notches) {
    for (int i = 0; i < notches; ++i) run.script().Press(column, row, notch);
  };
  // Down past the page on a line, back up on the frame; outside the window
  // the wheel does nothing.
  wheel(15, 8, MouseButton::kWheelDown, 12);
  wheel(10, 3, MouseButton::kWheelUp, 3);
  wheel(60, 20, MouseButton::kWheelDown, 5);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(Picked(), 10);
  // It stops at the ends, as the arrow cells do.
  wheel(27, 13, MouseButton::kWheelDown, 40);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(Picked(), 30);
  wheel(27, 13, MouseButton::kWheelUp, 2);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(Picked(), 1);
}

TEST_F(MousePickList, DragOutOfTheWindowKeepsScrolling) {
  // Down on line 5, dragged below the window, held there half a second.
  run.script().Press(15, 8).Drag(15, 16).Wait(500).Release(15, 16).Key(keys::kEnter);
  int moves = Picked() - 5;
  EXPECT_GE(moves, 4);
  EXPECT_LE(moves, 6);
  // Pressed in the band without a drag from a line: nothing moves.
  run.script().Press(15, 20).Wait(500).Release(15, 20).Key(keys::kEnter);
  EXPECT_EQ(Picked(), 1);
  // Dragged above the window from line 1 of a scrolled page.
  run.script().Key(keys::kEnd).Press(15, 4).Drag(15, 2).Wait(500).Release(15, 2).Key(keys::kEnter);
  int upMoves = 21 - Picked();
  EXPECT_GE(upMoves, 4);
  EXPECT_LE(upMoves, 6);
}

class MouseTagList : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
    SetTagWindow(20, 4, 50, 21, 1, " Tag Files ");
  }
  std::vector<std::string> Names() {
    std::vector<std::string> all;
    for (auto name = NextTaggedName(); !name.empty(); name = NextTaggedName()) all.push_back(name.str());
    return all;
  }
  ScriptedRun run;
};

TEST_F(MouseTagList, ReleaseTogglesTheTag) {
  run.script().Click(25, 7).Click(25, 5).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"C.TXT", "A.TXT"}));
  // A press alone only moves the highlight.
  run.script().Press(25, 6).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"B.TXT"});
}

TEST_F(MouseTagList, DoubleClickOnAnUntaggedLineEndsWithItTagged) {
  run.script().Click(25, 6).Click(25, 6);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"B.TXT"});
  // With another tag made, the double click leaves its own line untagged.
  run.script().Key(keys::kSpace).Click(25, 7).Click(25, 7);
  EXPECT_EQ(TagFile("*.*"), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"A.TXT"});
}

}  // namespace
}  // namespace zent::filelist::testing
