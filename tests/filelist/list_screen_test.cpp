/*
 * Checks what pick and tag lists draw and that they leave the caller's screen as it was. A test
 * sets windows and colours, queues keys in the run's script and then calls PickFile or TagFile,
 * which plays them, so the queue must end with a key that closes the list. To look at the screen
 * while a list is open, tests put 191 in HotKeySet and install a procedure that the scripted F5
 * runs. What it records is compared after the list returns.
 */
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/window_stack.h"

namespace zent::filelist::testing {
namespace {

// Everything a list must leave as it found it.
struct ScreenState {
  std::vector<platform::Cell> cells;
  int cursorRow, cursorColumn;
  uint16_t cursorShape;
  toolkit::TextWindow textWindow;
  toolkit::ColorPair colors;
  uint8_t textAttr;
  int zoneLevel, windowDepth;
  bool mouseEvents;
  // Window and colour members are compared one by one. A field added to the struct needs a term
  // here and a value at the same position in Capture, or a change in it goes unnoticed.
  bool operator==(const ScreenState& o) const {
    return cells == o.cells && cursorRow == o.cursorRow && cursorColumn == o.cursorColumn &&
           cursorShape == o.cursorShape && textWindow.left == o.textWindow.left && textWindow.top == o.textWindow.top &&
           textWindow.right == o.textWindow.right && textWindow.bottom == o.textWindow.bottom &&
           colors.normal == o.colors.normal && colors.highlight == o.colors.highlight && textAttr == o.textAttr &&
           zoneLevel == o.zoneLevel && windowDepth == o.windowDepth && mouseEvents == o.mouseEvents;
  }
};

// The cells are copied into the result, so a later change on the screen does not touch an earlier
// capture.
ScreenState Capture(ScriptedRun& run) {
  platform::VideoMemory& video = run.video();
  return {video.Cells(),
          video.cursorRow,
          video.cursorColumn,
          video.cursorShape,
          toolkit::CurrentTextWindow(),
          toolkit::CurrentColors(),
          toolkit::TextAttr(),
          toolkit::ZoneLevel(),
          toolkit::WindowDepth(),
          toolkit::MouseEventsOn()};
}

// A screen full of different cells, a text window, a cursor and colours of the caller's.
void PaintCallerScreen(ScriptedRun& run) {
  platform::VideoMemory& video = run.video();
  // Neighbouring cells differ in both character and colour, so a restore that is off by a row or
  // column shows up. Cell (1, 1) gets 81 % 26 = 3, a 'D', with attribute 2.
  for (int row = 1; row <= video.Rows(); ++row)
    for (int column = 1; column <= 80; ++column)
      video.Put(row, column,
                {static_cast<uint8_t>('A' + (row * 80 + column) % 26), static_cast<uint8_t>((row + column) % 128)});
  toolkit::SetTextWindow(2, 2, 70, 20);
  toolkit::SetColors(14, 1, 1, 14);
  toolkit::SetCursorShape(0x0506);
  video.cursorRow = 9;
  video.cursorColumn = 33;
  toolkit::SetMouseEvents(true);
}

TEST(ListScreen, BottomEdgeNamesTheHighlightedHostFileWhereItHasAnAlias) {
  ScriptedRun run;
  WriteFiles(run, {"Meeting Notes/meeting notes January.md", "Meeting Notes/meeting notes February.md",
                   "Meeting Notes/NOTES.TXT", "Meeting Notes/Old Minutes/x",
                   "Meeting Notes/a very long name that cannot fit in the frame edge of the list.txt"});
  ASSERT_EQ(platform::ChangeDir("MEETIN~1"), 0);
  // Columns 20 to 66 once the list fits its size-and-date lines; rows 4 to 11 for six entries.
  SetTagWindow(20, 4, 50, 21, 1, "");
  std::vector<std::string> edges;
  std::vector<std::string> highlighted;
  toolkit::HotKeySet() = {191};
  // Row 11 is the bottom edge: the top edge is on row 4 and the six entries on rows 5 to 10.
  SetListHotKeyProc([&] {
    edges.push_back(run.Cells(11, 20, 66));
    highlighted.push_back(std::string(CurrentName()));
  });
  // F5 records the current entry before Down moves on, which gives one sample per entry.
  for (int i = 0; i < 6; ++i) run.script().Key(keys::F(5)).Key(keys::kDown);
  run.script().Key(keys::kEsc);
  EXPECT_EQ(TagFile("*.* SIZE&DATE ADDDIRECTORIES"), 0);
  // Entries sort by alias. February has ~1 and January ~2, although January stands first in the
  // list of files written.
  EXPECT_EQ(highlighted, (std::vector<std::string>{"[..]        ", "[OLD_MI~1]  ", "A_VERY~1.TXT", "MEETIN~1.MD ",
                                                   "MEETIN~2.MD ", "NOTES.TXT   "}));
  // The edge stays plain for [..] and for NOTES.TXT, whose host name is the same as its alias. Of
  // the 45 inner columns a name gets at most 41, the last three of them dots when it is cut; an
  // odd column left over goes to the right.
  EXPECT_EQ(edges, (std::vector<std::string>{
                       "└─────────────────────────────────────────────┘",
                       "└──────────────── Old Minutes ────────────────┘",
                       "└─ a very long name that cannot fit in th... ─┘",
                       "└───────── meeting notes February.md ─────────┘",
                       "└───────── meeting notes January.md ──────────┘",
                       "└─────────────────────────────────────────────┘",
                   }));
}

TEST(ListScreen, ClosingRestoresScreenCursorColoursAndMouse) {
  ScriptedRun run;
  for (int n = 0; n < 40; ++n) run.WriteFile("FILE" + std::to_string(n) + ".TXT", "");
  run.WriteFile("DOCS/X.TXT", "");
  PaintCallerScreen(run);
  ScreenState before = Capture(run);
  // Shadowed, shaded, double-framed windows near the screen's edges.
  SetTagWindow(40, 2, 79, 24, 0x80 | 0x20 | 2, " Tag Files ");
  SetPickWindow(60, 10, 80, 25, 0x80 | 1, "Directories");
  // Sampled inside the list to prove that it does change the cursor; otherwise the comparison
  // afterwards would pass without any restoring.
  uint16_t shapeInside = 0;
  bool eventsInside = false;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] {
    shapeInside = run.video().cursorShape;
    eventsInside = toolkit::MouseEventsOn();
  });
  // Two entries are tagged, one on the first page and one after PgDn, hence the result 2.
  run.script().Key(keys::F(5)).Key(keys::kSpace).Key(keys::kPgDn).Key(keys::kSpace).Key(keys::kEnter);
  EXPECT_EQ(TagFile("*.* SIZE&DATE ADDDIRECTORIES"), 2);
  EXPECT_TRUE(Capture(run) == before) << run.Dump();
  EXPECT_EQ(shapeInside, platform::kCursorHidden);
  EXPECT_TRUE(eventsInside);
  run.script().Key(keys::kEnd).Key(keys::kEsc);
  EXPECT_EQ(PickFile("*.*"), "");
  EXPECT_TRUE(Capture(run) == before) << run.Dump();
  // The third way out, after Enter and Esc: a mask that matches nothing.
  run.script().Wait(100).Key(keys::kEsc);
  EXPECT_EQ(TagFile("*.NONE"), 0);
  EXPECT_TRUE(Capture(run) == before) << run.Dump();
}

TEST(ListScreen, MonochromeCursorComesBackInItsOwnScanLines) {
  RunOptions options;
  options.script.color = false;
  ScriptedRun run(options);
  run.WriteFile("A.TXT", "");
  ASSERT_EQ(run.video().videoMode, 7);
  struct Case {
    uint16_t before, after;
  };
  for (Case c : {Case{0x0607, 0x0C0D}, Case{0x0506, 0x0506}, Case{0x0C0D, 0x0C0D}, Case{0x2607, 0x2607}}) {
    toolkit::SetCursorShape(c.before);
    run.script().Key(keys::kEnter);
    EXPECT_EQ(PickFile("*.*"), "A.TXT");
    EXPECT_EQ(run.video().cursorShape, c.after) << std::hex << c.before;
  }
}

TEST(ListScreen, ColourDisplayKeepsTheSavedShape) {
  ScriptedRun run;
  run.WriteFile("A.TXT", "");
  // The same shape that is changed on a monochrome display must come back untouched here.
  toolkit::SetCursorShape(0x0607);
  run.script().Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.*"), "A.TXT");
  EXPECT_EQ(run.video().cursorShape, 0x0607);
}

TEST(ListScreen, EqualColoursGiveAReverseVideoBar) {
  ScriptedRun run;
  WriteFiles(run, {"A.TXT", "B.TXT"});
  SetPickWindow(10, 3, 40, 14, 1, "");
  // Lines and bar get the same pair, 7 on 1, so the bar would not be visible; it is drawn with the
  // two swapped, 0x71 against 0x17.
  SetPickColors(7, 1, 7, 1);
  std::string attrs;
  toolkit::HotKeySet() = {191};
  // Attrs gives two hex digits per cell, so this takes 16 cells from column 11, the width of a
  // line, on the rows of the first two entries.
  SetListHotKeyProc([&] { attrs = run.Attrs(4).substr(2 * 10, 2 * 16) + "/" + run.Attrs(5).substr(2 * 10, 2 * 16); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.*"), "A.TXT");
  std::string bar, plain;
  for (int i = 0; i < 16; ++i) bar += "71", plain += "17";
  EXPECT_EQ(attrs, bar + "/" + plain);
}

TEST(ListScreen, MonochromeShowsTheHighlightBarApartFromTheLines) {
  // The main menu's list colours, black on grey and white on magenta, both
  // reverse video once mapped: the bar takes the bright attribute instead.
  RunOptions options;
  options.script.color = false;
  ScriptedRun run(options);
  toolkit::SetMonochromeMapping(true);
  WriteFiles(run, {"A.TXT", "B.TXT"});
  SetPickWindow(10, 3, 40, 14, 1, "");
  SetPickColors(0, 7, 15, 5);
  std::string attrs;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { attrs = run.Attrs(4).substr(2 * 10, 2 * 16) + "/" + run.Attrs(5).substr(2 * 10, 2 * 16); });
  // Down comes before F5, so the bar is on the second entry when the attributes are read: row 4 is
  // a plain line and row 5 the bar.
  run.script().Key(keys::kDown).Key(keys::F(5)).Key(keys::kEnter);
  EXPECT_EQ(PickFile("*.*"), "B.TXT");
  std::string bar, plain;
  for (int i = 0; i < 16; ++i) bar += "0F", plain += "70";
  EXPECT_EQ(attrs, plain + "/" + bar);
}

TEST(ListScreen, ScrollIndicatorsUseTheFramesVerticalCharacter) {
  struct Case {
    uint8_t set;
    uint8_t vertical;
  };
  // The vertical characters are code page 437 codes: 179 is a single line, 186 a double one, 219 a
  // full block.
  const std::vector<Case> cases = {{0, ' '}, {1, 179}, {2, 186}, {3, 219}, {4, 186}, {5, 179}, {6, 255}, {7, 255}};
  for (const Case& c : cases) {
    ScriptedRun run;
    for (int n = 10; n < 40; ++n) run.WriteFile(std::string("F").append(std::to_string(n)).append(".TXT"), "");
    SetPickWindow(10, 3, 40, 14, c.set, "");
    std::vector<std::pair<uint8_t, uint8_t>> arrows;  // (up cell, down cell) at each F5
    toolkit::HotKeySet() = {191};
    SetListHotKeyProc([&] { arrows.push_back({run.video().At(12, 27).ch, run.video().At(13, 27).ch}); });
    // Thirty files in a window of ten lines. The three F5 samples are taken on the first page, in
    // the middle and on the last page; an arrow (24 up, 25 down) replaces the frame character just
    // where there is more to scroll to.
    run.script().Key(keys::F(5)).Key(keys::kPgDn).Key(keys::kPgDn).Key(keys::kUp).Key(keys::F(5));
    run.script().Key(keys::kEnd).Key(keys::F(5)).Key(keys::kEnter);
    EXPECT_EQ(PickFile("*.*"), "F39.TXT");
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(arrows[0], std::make_pair(c.vertical, uint8_t{25})) << int(c.set);
    EXPECT_EQ(arrows[1], std::make_pair(uint8_t{24}, uint8_t{25})) << int(c.set);
    EXPECT_EQ(arrows[2], std::make_pair(uint8_t{24}, c.vertical)) << int(c.set);
  }
}

// Leaves `bytes` of the arena free (taken from its one free block).
void LeaveFree(ScriptedRun& run, size_t bytes) {
  // The block is kept, so the arena stays short for the rest of the run. MaxAvail must be at least
  // `bytes`, or the unsigned difference wraps.
  platform::HeapArena& heap = run.machine().Heap();
  ASSERT_NE(heap.Allocate(heap.MaxAvail() - bytes), nullptr);
}

TEST(ListScreen, NoRoomToSaveTheScreenShowsNothing) {
  ScriptedRun run;
  WriteFiles(run, {"A.TXT", "B.TXT", "C.TXT"});
  SetPickWindow(10, 3, 40, 14, 1, "");
  SetTagWindow(10, 3, 40, 14, 1, "");
  // Room for the three entries and their index, not for the cells under the window.
  LeaveFree(run, 716);
  std::vector<std::string> before = run.Rows();
  // The script is empty: a list that waited for a key would fail the test.
  EXPECT_EQ(PickFile("*.*"), "");
  // The second list gets as far as the first only if PickFile has given back the memory of its
  // entries.
  EXPECT_EQ(TagFile("*.*"), 0);
  EXPECT_EQ(run.Rows(), before);
  // No window may stay on the stack when its screen could not be saved.
  EXPECT_EQ(toolkit::WindowDepth(), 0);
}

}  // namespace
}  // namespace zent::filelist::testing
