/*
 * Checks console output against the simulated video memory: cursor movement, control codes, the
 * text window, clearing and the cursor shape. GotoXY, WhereX and WhereY count from the window's
 * top left corner, while Cells and AttrAt use screen positions, so the tests translate between the
 * two. Several tests first fill the screen with dots, which makes a write outside the window
 * visible.
 */
#include "toolkit/console.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

TEST(Console, WritesAtTheCursorInTheTextColour) {
  ScriptedRun run;
  TextAttr() = 0x1E;
  GotoXY(5, 3);
  Write("Hello");
  EXPECT_EQ(run.Cells(3, 5, 9), "Hello");
  EXPECT_EQ(run.AttrAt(5, 3), 0x1E);
  EXPECT_EQ(WhereX(), 10);
  EXPECT_EQ(WhereY(), 3);
  WriteLn(" world");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 4);
  NormVideo();
  EXPECT_EQ(TextAttr(), 0x07);
}

TEST(Console, BellRingsWithoutPrintingAndControlCodesMove) {
  ScriptedRun run;
  GotoXY(1, 1);
  // CR returns to column 1, where X replaces the I. LF keeps column 2 on the next row, Y goes
  // there, and BS steps back so that Z replaces it.
  Write("\aInvalid\rX\nY\bZ");
  EXPECT_EQ(run.script().Bells(), 1);
  EXPECT_EQ(run.Cells(1, 1, 8), "Xnvalid ");
  // LF goes down without returning; BS steps back over the Y.
  EXPECT_EQ(run.Cells(2, 1, 3), " Z ");
}

TEST(Console, TextWrapsAndScrollsInsideTheWindow) {
  ScriptedRun run;
  run.video().Fill({'.', 0x07});
  SetTextWindow(10, 5, 14, 7);  // 5 columns, 3 rows
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  TextAttr() = 0x70;
  // Rows of five hold abcde, fghij and klmno; "pq" needs a fourth, so the window scrolls once and
  // the cursor ends at column 3 of row 3.
  Write("abcdefghijklmnopq");  // 17 characters: the first row scrolls away
  EXPECT_EQ(run.Cells(5, 9, 15), ".fghij.");
  EXPECT_EQ(run.Cells(6, 9, 15), ".klmno.");
  EXPECT_EQ(run.Cells(7, 9, 15), ".pq   .");
  EXPECT_EQ(run.AttrAt(14, 7), 0x70);  // the new bottom row is blank in the text colour
  EXPECT_EQ(run.Cells(4, 9, 15), ".......");
  EXPECT_EQ(run.Cells(8, 9, 15), ".......");
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 3);
}

TEST(Console, ClearScreenAndEndOfLineStayInTheWindow) {
  ScriptedRun run;
  run.video().Fill({'.', 0x07});
  SetTextWindow(3, 2, 8, 4);
  TextAttr() = 0x1F;
  ClrScr();
  EXPECT_EQ(run.Cells(2, 2, 9), ".      .");
  EXPECT_EQ(run.AttrAt(3, 4), 0x1F);
  EXPECT_EQ(run.Cells(5, 3, 8), "......");
  Write("abcdef");
  // Window column 3 is screen column 5, so ClrEol blanks columns 5 to 8 and stops before column 9,
  // which keeps its old attribute.
  GotoXY(3, 1);
  ClrEol();
  EXPECT_EQ(run.Cells(2, 2, 9), ".ab    .");
  EXPECT_EQ(run.AttrAt(9, 2), 0x07);
}

TEST(Console, InvalidWindowAndPositionsAreIgnored) {
  ScriptedRun run;
  SetTextWindow(10, 5, 20, 10);
  SetTextWindow(30, 5, 20, 10);  // left beyond right
  SetTextWindow(1, 1, 81, 25);   // beyond the screen
  EXPECT_EQ(CurrentTextWindow().left, 10);
  EXPECT_EQ(CurrentTextWindow().right, 20);
  GotoXY(3, 2);
  // The window covers columns 10 to 20, which is 11 columns, so 12 is the first position beyond
  // it.
  GotoXY(12, 1);  // outside the window
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
}

TEST(Console, CursorShapeThroughTheVideoBios) {
  ScriptedRun run;
  EXPECT_EQ(GetCursorShape(), platform::kCursorNormal);
  // The high byte is the cursor's start line; its bit 0x20 hides the cursor in the video BIOS, yet
  // the shape reads back unchanged.
  SetCursorShape(0x2607);
  EXPECT_FALSE(run.video().CursorVisible());
  EXPECT_EQ(GetCursorShape(), 0x2607);
}

}  // namespace
}  // namespace zent::toolkit
