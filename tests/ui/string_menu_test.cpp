// String menus as the user sees them: the pull-down's frame, items and hot
// letters, the bar over them, the results, and the misuse that ends the program.
#include "ui/string_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/machine/host.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "toolkit/window_stack.h"
#include "ui/bar_menu.h"
#include "ui/dialog_settings.h"

namespace zent::ui {
namespace {

using testing::ScriptedRun;
namespace keys = platform::keys;

// Semicolons separate the items and brackets mark the hot letters; neither shows on the screen.
// Code 0x10 is the CP437 right-pointing triangle, which counts as one cell of the item's width.
const std::string kToolsMenu = "[C]hange Current Dir  \x10;[D]elete Backups;D[o]s Shell;[F]ile Manager";
constexpr uint8_t kItemAttr = 0x70;  // black on light grey
constexpr uint8_t kBarAttr = 0x5F;   // white on magenta
constexpr uint8_t kHotAttr = 0x74;   // red on light grey

// The menu as it stands while the bar waits for a key.
void RunUntilWaiting(const std::function<void()>& menu) { EXPECT_THROW(menu(), platform::ScriptExhausted); }

// Sets the colours that the constants above expect. The colour numbers come in pairs, foreground
// then background: 0 on 7 gives 0x70, 15 on 5 gives 0x5F, and 4 on 7 gives 0x74. The menu's top
// left corner goes to column 42, row 3.
void ToolsSettings() {
  SetMenuColors(0, 7, 15, 5);
  SetMenuPlacement(42, 3, 132, "");
  toolkit::SetFieldHighlightColor(4, 7);
}

TEST(StringMenuTest, ToolsMenuLayout) {
  ScriptedRun run;
  ToolsSettings();
  RunUntilWaiting([] { StringMenu(kToolsMenu); });
  // MW = 21: frame columns 42 and 66, rows 3 to 8, items at column 44.
  EXPECT_EQ(
      run.Cells(3, 42, 66), "╓" + [] {
        std::string edge;
        // The edge is 21 cells for the widest item plus a blank on each side. The glyph has
        // several bytes in UTF-8, so it is appended as a string and not as a repeated char.
        for (int i = 0; i < 23; ++i) edge += "─";
        return edge;
      }() + "╖");
  EXPECT_EQ(run.Cells(4, 42, 66), "║ Change Current Dir  ► ║");
  EXPECT_EQ(run.Cells(5, 42, 66), "║ Delete Backups        ║");
  EXPECT_EQ(run.Cells(6, 42, 66), "║ Dos Shell             ║");
  EXPECT_EQ(run.Cells(7, 42, 66), "║ File Manager          ║");
  EXPECT_EQ(run.Cells(8, 42, 42), "╙");
  EXPECT_EQ(run.Cells(8, 66, 66), "╜");
  // The shadow beside the frame.
  EXPECT_EQ(run.AttrAt(67, 5), 0x08);

  // Hot letters in the field-highlight colour, the rest in the item colours.
  EXPECT_EQ(run.AttrAt(44, 5), kHotAttr);  // D
  EXPECT_EQ(run.AttrAt(45, 5), kItemAttr);
  EXPECT_EQ(run.AttrAt(44, 6), kItemAttr);
  EXPECT_EQ(run.AttrAt(45, 6), kHotAttr);  // o
  EXPECT_EQ(run.AttrAt(44, 7), kHotAttr);  // F
  // The bar on the first item spans columns 43 to 65.
  EXPECT_EQ(run.AttrAt(43, 4), kBarAttr);
  EXPECT_EQ(run.AttrAt(65, 4), kBarAttr);
  // The row below keeps the item colour, so the bar is one row high.
  EXPECT_EQ(run.AttrAt(43, 5), kItemAttr);
}

// One way of leaving the menu and the three results it must give. The key is 13 for Enter and also
// for a mouse click, the upper-cased letter for a hot key, 27 for Esc and 4 for the right arrow.
struct MenuCase {
  const char* name;
  std::function<void(platform::ScriptedHost&)> script;
  int choice;
  char letter;
  int key;
};

TEST(StringMenuTest, ToolsMenuResultsAndScreenRestored) {
  const std::vector<MenuCase> cases = {
      {"Enter", [](auto& s) { s.Key(keys::kEnter); }, 1, 'C', 13},
      {"Down Enter", [](auto& s) { s.Key(keys::kDown).Key(keys::kEnter); }, 2, 'D', 13},
      {"hot letter o", [](auto& s) { s.Type("o"); }, 3, 'O', 'O'},
      {"hot letter F", [](auto& s) { s.Type("F"); }, 4, 'F', 'F'},
      {"Esc", [](auto& s) { s.Key(keys::kEsc); }, 0, ' ', 27},
      {"Right arrow", [](auto& s) { s.Key(keys::kRight); }, 1, 'C', 4},
      {"click on Dos Shell", [](auto& s) { s.Click(50, 6); }, 3, 'O', 13},
  };
  // Every case gets its own run and starts on item 1, which the Enter and arrow cases count from.
  // The click at column 50, row 6 lands on the third item, since the items begin on row 4.
  for (const MenuCase& c : cases) {
    ScriptedRun run;
    ToolsSettings();
    MenuStartItem() = 1;
    // Taken before the menu opens, to show afterwards that its window and shadow text are gone
    // from the screen whichever way it was left.
    std::vector<std::string> before = run.Rows();
    c.script(run.script());
    StringMenu(kToolsMenu);
    EXPECT_EQ(MenuChoice(), c.choice) << c.name;
    EXPECT_EQ(MenuLetter(), c.letter) << c.name;
    EXPECT_EQ(MenuKey(), c.key) << c.name;
    EXPECT_EQ(run.Rows(), before) << c.name;
  }
}

TEST(StringMenuTest, SaveMenuWithCheckMark) {
  // Code 0xFB is the CP437 check mark. It belongs to the item text, which makes "No Save √" nine
  // cells wide.
  const std::string menu = "[S]ave;[N]o Save \xFB";
  ScriptedRun run;
  SetMenuColors(0, 7, 15, 5);
  SetMenuPlacement(25, 3, 129, "");
  RunUntilWaiting([&] { StringMenu(menu); });
  // Widths 4 and 9: frame 25 to 37, rows 3 to 6, items at column 27.
  EXPECT_EQ(run.Cells(3, 25, 37), "┌───────────┐");
  EXPECT_EQ(run.Cells(4, 25, 37), "│ Save      │");
  EXPECT_EQ(run.Cells(5, 25, 37), "│ No Save √ │");
  EXPECT_EQ(run.Cells(6, 25, 37), "└───────────┘");
  EXPECT_EQ(run.AttrAt(27, 5), kHotAttr);
  // The check mark is the ninth cell, column 27 + 8 = 35, and has the plain item colour.
  EXPECT_EQ(run.AttrAt(35, 5), kItemAttr);

  // The typed letters are lower case while the results are upper case, whichever item is chosen.
  for (auto [typed, choice, letter] : std::vector<std::tuple<std::string, int, char>>{{"n", 2, 'N'}, {"s", 1, 'S'}}) {
    ScriptedRun answer;
    SetMenuPlacement(25, 3, 129, "");
    answer.script().Type(typed);
    StringMenu(menu);
    EXPECT_EQ(MenuChoice(), choice);
    EXPECT_EQ(MenuLetter(), letter);
  }
}

TEST(StringMenuTest, DoubleBracketsShowSingleBracketsAroundTheHotLetter) {
  ScriptedRun run;
  SetMenuPlacement(10, 5, 1, "");
  MenuStartItem() = 2;  // the bar on the other row
  RunUntilWaiting([] { StringMenu("[[A]]dd;[B]ack"); });
  // The item shows as five cells from column 12, so the inner brackets count towards the width and
  // the frame ends at column 18.
  EXPECT_EQ(run.Cells(6, 10, 18), "│ [A]dd │");
  EXPECT_EQ(run.Cells(7, 10, 18), "│ Back  │");
  // Without hot-letter colours of their own, hot letters take the
  // field-highlight colour.
  EXPECT_EQ(run.AttrAt(13, 6), toolkit::FieldHighlightColor());
  // The shown bracket at column 12 is ordinary text; the highlight covers just the letter at
  // column 13.
  EXPECT_NE(run.AttrAt(12, 6), toolkit::FieldHighlightColor());

  ScriptedRun answer;
  SetMenuPlacement(10, 5, 1, "");
  answer.script().Type("a");
  StringMenu("[[A]]dd;[B]ack");
  EXPECT_EQ(MenuChoice(), 1);
  EXPECT_EQ(MenuLetter(), 'A');
}

TEST(StringMenuTest, HeadingTitleHoldsForOneCallAndLowerCaseHeadingIsText) {
  ScriptedRun run;
  SetMenuPlacement(10, 5, 1, "");
  RunUntilWaiting([] { StringMenu("[O]ne;[T]wo HEADING \"Pick\""); });
  EXPECT_NE(run.Cells(5, 10, 20).find("Pick"), std::string::npos) << run.Dump();
  // The heading clause is cut off the last item, which is left as plain "Two".
  EXPECT_EQ(run.Cells(7, 12, 14), "Two");

  // This menu has to finish, because the check is that the caller's title is back in the settings
  // after the call.
  ScriptedRun done;
  SetMenuPlacement(10, 5, 1, "Kept");
  done.script().Key(keys::kEnter);
  StringMenu("[O]ne;[T]wo HEADING \"Pick\"");
  EXPECT_EQ(Dialog().menuTitle, "Kept");

  ScriptedRun lower;
  SetMenuPlacement(10, 5, 1, "");
  RunUntilWaiting([] { StringMenu("[O]ne;[T]wo heading \"X\""); });
  // In lower case the word is no keyword, so the item keeps all 15 cells, columns 12 to 26.
  EXPECT_EQ(lower.Cells(7, 12, 26), "Two heading \"X\"");
}

TEST(StringMenuTest, StayOnLeavesTheMenuForTheCaller) {
  ScriptedRun run;
  std::vector<std::string> before = run.Rows();
  SetMenuPlacement(10, 5, 1, "");
  run.script().Key(keys::kEnter);
  // With this word the window remains after the choice, and the caller has to pop it. Unlike
  // HEADING, it is recognised in lower case.
  StringMenu("[O]ne;[T]wo stayon");
  EXPECT_EQ(run.Cells(6, 12, 14), "One");
  // Removing the one window brings the earlier screen back, so the menu left nothing else behind.
  toolkit::PopWindow();
  EXPECT_EQ(run.Rows(), before);
}

TEST(StringMenuTest, CentredOneItemMenuIsHorizontal) {
  ScriptedRun run;
  SetMenuPlacement(255, 255, 1, "");
  // Without a semicolon both bracketed words share one row, and 255 for column and row asks for
  // centring.
  RunUntilWaiting([] { StringMenu("[Y]es [N]ever"); });
  // MW = 9: text at (80 - 9) div 2 + 1 = 36, frame 34 to 46 (one less for an
  // odd width), rows 11 to 13.
  EXPECT_EQ(run.Cells(12, 34, 46), "│ Yes Never │");
  // "Never" begins four cells after the text's start at column 36, so its hot letter is at column
  // 40.
  EXPECT_EQ(run.AttrAt(40, 12), toolkit::FieldHighlightColor());

  ScriptedRun answer;
  SetMenuPlacement(255, 255, 1, "");
  answer.script().Type("n");
  StringMenu("[Y]es [N]ever");
  // Choices are counted by hot letter here, not by row: the second word on the single row is
  // choice 2.
  EXPECT_EQ(MenuChoice(), 2);
  EXPECT_EQ(MenuLetter(), 'N');
}

TEST(StringMenuTest, EmptyMenuEndsAsEscWithoutDrawing) {
  ScriptedRun run;
  std::vector<std::string> before = run.Rows();
  MenuStartItem() = 1;
  // Once the keyword and blanks are taken away no item is left. The script holds no key, so the
  // call must return without waiting for one.
  StringMenu("  stayon  ");
  EXPECT_EQ(MenuChoice(), 0);
  EXPECT_EQ(MenuLetter(), ' ');
  EXPECT_EQ(run.Rows(), before);
}

TEST(StringMenuTest, MisuseIsFatalError220) {
  std::string tooMany = "A";
  // One "A" and 25 times ";B" make 26 choices, one more than allowed.
  for (int i = 0; i < 25; ++i) tooMany += ";B";
  {
    ScriptedRun run;
    try {
      StringMenu(tooMany);
      ADD_FAILURE() << "no fatal error";
    } catch (const runtime::RunError& error) {
      EXPECT_EQ(error.Code(), 220);
      // Searching backwards from position 0 matches only at the start, so this tests a prefix; the
      // menu string that follows the message is not compared in full.
      EXPECT_EQ(run.Row(1).rfind("Menu string has too many choices.  (Max allowed = 25) A;B;B", 0), 0u) << run.Dump();
      EXPECT_NE(error.Where().find(" [(Menu) DIALOG]"), std::string::npos);
    }
    // The results are the same as after Esc, so they hold no choice from an earlier menu.
    EXPECT_EQ(MenuChoice(), 0);
    EXPECT_EQ(MenuLetter(), ' ');
  }
  {
    ScriptedRun run;
    try {
      // The brackets do not count, which leaves "W" and 80 letters: 81 cells, one more than the
      // screen has even before the frame is added.
      StringMenu("[W]" + std::string(80, 'x'));
      ADD_FAILURE() << "no fatal error";
    } catch (const runtime::RunError& error) {
      EXPECT_EQ(error.Code(), 220);
      EXPECT_EQ(error.Where(), "Menu too wide for screen: W" + std::string(80, 'x') + " [(Menu) DIALOG]");
    }
  }
}

}  // namespace
}  // namespace zent::ui
