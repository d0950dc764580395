// Message boxes as the user sees them: layout of lines and buttons, answers to
// keys and clicks, colour codes, monochrome buttons.
#include "ui/message_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/machine/host.h"
#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "ui/dialog_settings.h"

namespace zent::ui {
namespace {

using platform::MouseButton;
using testing::RunOptions;
using testing::ScriptedRun;
namespace keys = platform::keys;

constexpr const char* kQuitText = "Are you sure you want to Quit?";
constexpr const char* kQuitButtons = "BUTTONS= No.. Yes! Maybe..";

// Runs a dialog until it waits for input with the script used up; the box is
// then still on the screen.
void RunUntilWaiting(const std::function<void()>& dialog) { EXPECT_THROW(dialog(), platform::ScriptExhausted); }

std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The colours the main menu sets: text white on blue, buttons black on cyan,
// the selected one white on red.
void MainMenuColors() {
  SetDialogColors(11, 1, 15, 1);
  SetButtonColors(0, 3, 15, 4);
}

TEST(MessageDialogTest, QuitDialogShowsThreeButtonsCentredUnderTheLine) {
  ScriptedRun run;
  MainMenuColors();
  SetDialogTitle(8, 228, " Quit Confirmation ");
  std::vector<std::string> before = run.Rows();
  RunUntilWaiting([] { MessageDialog(kQuitText, kQuitButtons); });

  // W = 30, so the text starts at column 26 and the frame stands at 24 and 57.
  EXPECT_EQ(run.Cells(8, 24, 24), "╓");
  EXPECT_EQ(run.Cells(8, 57, 57), "╖");
  EXPECT_NE(run.Cells(8, 25, 56).find(" Quit Confirmation "), std::string::npos) << run.Dump();
  EXPECT_EQ(run.Cells(9, 24, 57), "║ Are you sure you want to Quit? ║");
  EXPECT_EQ(run.Cells(10, 25, 56), Spaces(32));
  // The 27-column button row starts at 26 + (30 - 27) div 2 = 27; the first
  // button is selected, with its half-block shadow.
  EXPECT_EQ(run.Cells(11, 25, 56), "   No.. ▄  Yes!    Maybe..      ");
  EXPECT_EQ(run.Cells(12, 25, 56), Spaces(3) + "▀▀▀▀▀▀" + Spaces(23));
  EXPECT_EQ(run.Cells(13, 24, 24), "╙");
  EXPECT_EQ(run.Cells(13, 57, 57), "╜");

  EXPECT_EQ(run.AttrAt(27, 11), 0x4F);  // selected face
  EXPECT_EQ(run.AttrAt(33, 11), 0x10);  // shadow: black on the text background
  EXPECT_EQ(run.AttrAt(28, 12), 0x10);
  EXPECT_EQ(run.AttrAt(35, 11), 0x30);  // normal face
  EXPECT_EQ(run.AttrAt(30, 9), 0x1F);   // text
  // The shadow of the box falls on the two columns right of it.
  EXPECT_EQ(run.AttrAt(58, 10), 0x08);
  // Rows outside the box are untouched.
  EXPECT_EQ(run.Row(7), before[6]);
  EXPECT_EQ(run.Row(15), before[14]);
}

TEST(MessageDialogTest, SelectionMovesWithArrowsAndPress) {
  ScriptedRun run;
  MainMenuColors();
  SetDialogTitle(8, 228, "");
  run.script().Key(keys::kRight);
  RunUntilWaiting([] { MessageDialog(kQuitText, kQuitButtons); });
  EXPECT_EQ(run.Cells(11, 25, 56), "   No..    Yes! ▄  Maybe..      ");
  EXPECT_EQ(run.Cells(12, 25, 56), Spaces(11) + "▀▀▀▀▀▀" + Spaces(15));
  EXPECT_EQ(run.AttrAt(27, 11), 0x30);
  EXPECT_EQ(run.AttrAt(35, 11), 0x4F);

  // A left press on Maybe.. makes it current before any release.
  ScriptedRun pressed;
  MainMenuColors();
  SetDialogTitle(8, 228, "");
  pressed.script().Press(45, 11);
  RunUntilWaiting([] { MessageDialog(kQuitText, kQuitButtons); });
  EXPECT_EQ(pressed.Cells(11, 25, 56), "   No..    Yes!    Maybe.. ▄    ");
  EXPECT_EQ(pressed.AttrAt(43, 11), 0x4F);
}

struct AnswerCase {
  const char* name;
  std::function<void(platform::ScriptedHost&)> script;
  uint8_t expected;
};

TEST(MessageDialogTest, QuitDialogAnswers) {
  const std::vector<AnswerCase> cases = {
      {"Enter at once", [](auto& s) { s.Key(keys::kEnter); }, 'N'},
      {"Right then Enter", [](auto& s) { s.Key(keys::kRight).Key(keys::kEnter); }, 'Y'},
      {"Tab Tab Enter", [](auto& s) { s.Key(keys::kTab).Key(keys::kTab).Key(keys::kEnter); }, 'M'},
      {"Space wraps past the last", [](auto& s) { s.Type("   ").Key(keys::kEnter); }, 'N'},
      {"Left wraps to the last", [](auto& s) { s.Key(keys::kLeft).Key(keys::kEnter); }, 'M'},
      {"Shift-Tab goes back", [](auto& s) { s.Key(keys::kRight).Key(keys::kShiftTab).Key(keys::kEnter); }, 'N'},
      {"hot letter m", [](auto& s) { s.Type("m"); }, 'M'},
      {"hot letter Y", [](auto& s) { s.Type("Y"); }, 'Y'},
      {"other letters ignored", [](auto& s) { s.Type("qx").Key(keys::kEnter); }, 'N'},
      {"Esc", [](auto& s) { s.Key(keys::kEsc); }, 27},
      {"right click on the text", [](auto& s) { s.Click(30, 9, MouseButton::kRight); }, 27},
      {"right click on a button", [](auto& s) { s.Click(36, 11, MouseButton::kRight); }, 27},
      {"left click on Yes!", [](auto& s) { s.Click(37, 11); }, 'Y'},
      {"left click beside the buttons ignored", [](auto& s) { s.Click(30, 10).Key(keys::kEnter); }, 'N'},
  };
  for (const AnswerCase& c : cases) {
    ScriptedRun run;
    SetDialogTitle(8, 228, " Quit Confirmation ");
    std::vector<std::string> before = run.Rows();
    c.script(run.script());
    EXPECT_EQ(MessageDialog(kQuitText, kQuitButtons), c.expected) << c.name;
    EXPECT_EQ(run.Rows(), before) << c.name << ": the screen comes back";
  }
}

TEST(MessageDialogTest, LabelWithCp437BlankIsOneButton) {
  const std::string companion = "BUTTONS=Append Overwrite Bail\xFFOut!";
  ScriptedRun run;
  SetDialogTitle(8, 228, "");
  RunUntilWaiting([&] { MessageDialog("File exists!", companion); });
  // Pieces of 10, 13 and 13 columns: W = 36, text at 23, row at 23.
  EXPECT_EQ(run.Cells(11, 23, 58), " Append ▄  Overwrite    Bail Out!   ");
  EXPECT_EQ(platform::CurrentMachine().Video().At(11, 51).ch, 0xFF);

  for (auto [keys_, expected] : std::vector<std::pair<std::string, uint8_t>>{{"b", 'B'}, {"o", 'O'}, {"A", 'A'}}) {
    ScriptedRun answer;
    answer.script().Type(keys_);
    EXPECT_EQ(MessageDialog("File exists!", companion), expected);
  }
  ScriptedRun arrows;
  arrows.script().Key(keys::kRight).Key(keys::kRight).Key(keys::kEnter);
  EXPECT_EQ(MessageDialog("File exists!", companion), 'B');
}

TEST(MessageDialogTest, KeyListAcceptsOnlyItsKeys) {
  {
    ScriptedRun run;
    run.script().Type("y");
    EXPECT_EQ(MessageDialog("Delete it?", "YN"), 'Y');
  }
  {
    // Esc is not in "YN": the box stays until n.
    ScriptedRun run;
    run.script().Key(keys::kEsc).Type("x");
    RunUntilWaiting([] { MessageDialog("Delete it?", "YN"); });
    EXPECT_NE(run.Dump().find("Delete it?"), std::string::npos);
    ScriptedRun again;
    again.script().Key(keys::kEsc).Type("n");
    EXPECT_EQ(MessageDialog("Delete it?", "YN"), 'N');
  }
  {
    ScriptedRun run;
    run.script().Key(keys::kEsc);
    EXPECT_EQ(MessageDialog("Delete it?", "yn\x1b"), 27);
  }
  {
    // An empty key list takes any key; an extended key counts 128 + scan code.
    ScriptedRun run;
    run.script().Key(keys::F(1));
    EXPECT_EQ(MessageDialog("Anything", ""), 128 + 59);
  }
  {
    // A release in the box of a key dialog is the space bar.
    ScriptedRun run;
    run.script().Click(40, 12, MouseButton::kRight);
    EXPECT_EQ(MessageDialog("Anything", ""), ' ');
  }
}

TEST(MessageDialogTest, LinesAreCentredOrLeftAligned) {
  ScriptedRun run;
  // Three lines centred vertically: top = (25 - 5) div 2 = 10.
  RunUntilWaiting([] { MessageDialog("One;Two;Three", "YN"); });
  EXPECT_EQ(run.Cells(10, 36, 44), "┌───────┐");
  EXPECT_EQ(run.Cells(11, 36, 44), "│ One   │");
  EXPECT_EQ(run.Cells(13, 36, 44), "│ Three │");
  EXPECT_EQ(run.Cells(14, 36, 44), "└───────┘");
  EXPECT_EQ(run.Cells(9, 36, 44), Spaces(9));

  ScriptedRun centred;
  RunUntilWaiting([] { MessageDialog("One;Two;Three centertext", "YN"); });
  EXPECT_EQ(centred.Cells(11, 36, 45), "│  One   │");
  // The space before the option word stays at the end of the last line.
  EXPECT_EQ(centred.Cells(10, 36, 45), "┌────────┐");
  EXPECT_EQ(centred.Cells(13, 36, 45), "│ Three  │");

  ScriptedRun single;
  // One line is centred on the any-key minimum width of 18.
  RunUntilWaiting([] { MessageDialog("Hi", DlgMode(DlgAnyKey)); });
  EXPECT_EQ(single.Cells(12, 30, 51), "│         Hi         │");
  EXPECT_EQ(single.Cells(13, 30, 51), "└─ Press any key... ─┘");
}

TEST(MessageDialogTest, ColourCodesInLinesWithCodeZero) {
  ScriptedRun run;
  SetDialogColors(15, 1, 7, 1);
  const char text[] =
      "Plain \x01"
      "Bright\x00"
      " end;A\x01"
      "Z";
  RunUntilWaiting([&] { MessageDialog(std::string(text, sizeof text - 1), "YN"); });
  // Visible width 16, W = 16: text at column 33.
  EXPECT_EQ(run.Cells(11, 33, 48), "Plain Bright end");
  EXPECT_EQ(run.AttrAt(33, 11), 0x17);
  EXPECT_EQ(run.AttrAt(39, 11), 0x1F);
  EXPECT_EQ(run.AttrAt(46, 11), 0x17);
  // Without code 0 the codes show as characters.
  EXPECT_EQ(run.Cells(12, 33, 35), "A☺Z");
}

TEST(MessageDialogTest, PaddingWidensTheFaces) {
  ScriptedRun run;
  Dialog().buttonPadding = 1;
  RunUntilWaiting([] { MessageDialog("Hello", "BUTTONS=Ok"); });
  // The piece "  Ok    " makes W = 8: text at 37, buttons on row 12 of 9-14.
  EXPECT_EQ(run.Cells(12, 36, 45), "   Ok  ▄  ");
  EXPECT_EQ(run.Cells(13, 36, 45), "  ▀▀▀▀▀▀  ");
  EXPECT_EQ(run.AttrAt(37, 12), 0x0F);
  EXPECT_EQ(run.AttrAt(42, 12), 0x0F);
  EXPECT_EQ(run.AttrAt(43, 12), 0x70);
}

TEST(MessageDialogTest, MonochromeButtonsAreNarrowerWithoutShadow) {
  RunOptions options;
  options.script.color = false;
  ScriptedRun run(options);
  EXPECT_FALSE(isColorDisplay());
  SetDialogTitle(8, 228, "");
  RunUntilWaiting([] { MessageDialog(kQuitText, kQuitButtons); });
  // Pieces of 7, 7 and 10: the 24-column row starts at 26 + 3 = 29.
  EXPECT_EQ(run.Cells(11, 25, 56), Spaces(4) + " No..   Yes!   Maybe..  " + Spaces(4));
  EXPECT_EQ(run.Cells(12, 25, 56), Spaces(32));
  EXPECT_EQ(run.AttrAt(29, 11), 0x0F);
  EXPECT_EQ(run.AttrAt(36, 11), 0x70);

  // A mode-7 adapter reporting lines 6-7 gets its full-height shape back.
  ScriptedRun cursor(options);
  cursor.video().cursorShape = 0x0607;
  cursor.script().Type("n");
  EXPECT_EQ(MessageDialog(kQuitText, kQuitButtons), 'N');
  EXPECT_EQ(cursor.video().cursorShape, 0x0C0D);
}

TEST(MessageDialogTest, MonochromeShowsTheSelectedButtonApartFromTheOthers) {
  // The main menu's buttons, black on cyan and white on red, are both reverse
  // video once mapped to monochrome: the selected one is shown bright instead.
  RunOptions options;
  options.script.color = false;
  ScriptedRun run(options);
  toolkit::SetMonochromeMapping(true);
  MainMenuColors();
  SetDialogTitle(8, 228, "");
  run.script().Key(keys::kRight);
  RunUntilWaiting([] { MessageDialog(kQuitText, kQuitButtons); });
  EXPECT_EQ(run.Cells(11, 29, 52), " No..   Yes!   Maybe..  ");
  // The faces (" No.. ", " Yes! ", " Maybe.. ") cell by cell: Yes! is selected.
  std::string faces;
  for (int column = 29; column <= 51; ++column) {
    uint8_t attr = run.AttrAt(column, 11);
    bool gap = column == 35 || column == 42;
    faces += gap ? '.' : attr == 0x70 ? 'R' : attr == 0x0F ? 'B' : '?';
  }
  EXPECT_EQ(faces, "RRRRRR.BBBBBB.RRRRRRRRR");
}

TEST(MessageDialogTest, NothingButOptionWordsDrawsNothing) {
  ScriptedRun run;
  std::vector<std::string> before = run.Rows();
  EXPECT_EQ(MessageDialog(" CENTERTEXT", "YN"), 0);
  EXPECT_EQ(MessageDialog("timeout=12", ""), 0);
  EXPECT_EQ(run.Rows(), before);
}

}  // namespace
}  // namespace zent::ui
