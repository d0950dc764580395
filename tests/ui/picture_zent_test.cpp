// zent's pictures as a user sees them once painted: texts and colours at
// their places, frames, and the rows the other units write over.
#include <gtest/gtest.h>

#include <string>

#include "picture_facts.h"
#include "picture_grid.h"
#include "support/scripted_run.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

using testing::ExpectFilled;
using testing::ExpectFrame;
using testing::ExpectTexts;
using testing::kAnyColor;

// The text of columns [first, last] of a row, without its blanks at both ends.
std::string Trimmed(testing::ScriptedRun& run, int row, int first, int last) {
  std::string text = run.Cells(row, first, last);
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// A line of text centred between the columns (one column of slack for an odd
// remainder), every cell in `attr`.
void ExpectCentredLine(testing::ScriptedRun& run, int row, int first, int last, uint8_t attr) {
  std::string cells = run.Cells(row, first, last);
  size_t lead = cells.find_first_not_of(' ');
  ASSERT_NE(lead, std::string::npos) << "row " << row << " is empty";
  size_t trail = cells.size() - 1 - cells.find_last_not_of(' ');
  EXPECT_LE(lead > trail ? lead - trail : trail - lead, 1u) << "row " << row << ": " << cells;
  for (int column = first; column <= last; ++column) EXPECT_EQ(run.AttrAt(column, row), attr) << column;
}

TEST(ZentPictures, ZnMainStatusRowMenuBarBackgroundAndHelpRow) {
  testing::ScriptedRun run;
  run.video().blinkMode = false;
  run.video().borderColor = 4;
  PopLibMem(ZentLibrary(), "ZNMAIN");
  EXPECT_TRUE(run.video().blinkMode);
  EXPECT_EQ(run.video().borderColor, 0);

  ExpectTexts(run, {
                       {1, 1, " ", 0x1B},
                       {1, 2, "ZENT 3.0", 0x1E},
                       {1, 20, "│", 0x1E},
                       {1, 22, "Mask: ", 0x1E},
                       {1, 41, "│", 0x1E},
                       {1, 43, "Tagged: ", 0x1E},
                       {1, 60, "│", 0x1E},
                   });
  // The values written over the picture start where the labels end.
  ExpectFilled(run, 1, 28, 1, 40, " ", 0x1B);
  ExpectFilled(run, 1, 51, 1, 59, " ", 0x1B);
  ExpectFilled(run, 1, 61, 1, 80, " ", 0x1B);

  // The bar's items, the joining blank inside the first three, and the hot
  // letters in red with the rest of each item black on grey.
  ExpectTexts(
      run,
      {
          {2, 1, " ", 0x70},      {2, 2, "Set⍽", 0x70},        {2, 6, "M", 0x74},      {2, 7, "ask", 0x70},
          {2, 13, "O", 0x74},     {2, 14, "utput⍽File", 0x70}, {2, 28, "S", 0x74},     {2, 29, "elect⍽Files", 0x70},
          {2, 44, "T", 0x74},     {2, 45, "ools", 0x70},       {2, 53, "O", 0x70},     {2, 54, "p", 0x74},
          {2, 55, "tions", 0x70}, {2, 64, "P", 0x70},          {2, 65, "r", 0x74},     {2, 66, "int", 0x70},
          {2, 72, "Q", 0x74},     {2, 73, "uit", 0x70},        {2, 76, "     ", 0x70},
      });
  EXPECT_EQ(run.Cells(2, 10, 12), "   ");
  ExpectFilled(run, 3, 1, 23, 80, "▒", 0x07);
  ExpectFilled(run, 24, 1, 24, 80, " ", 0x70);

  // The owner line: white on blue, its dashes light cyan.
  EXPECT_FALSE(Trimmed(run, 25, 1, 80).empty());
  for (int column = 1; column <= 80; ++column) {
    uint8_t ch = run.video().At(25, column).ch;
    if (ch == ' ') continue;
    EXPECT_EQ(run.AttrAt(column, 25), ch == '-' ? 0x1B : 0x1F) << "row 25 column " << column;
  }
}

TEST(ZentPictures, OptBoxIsAFramedWindowOverRows6To17) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentLibrary(), "OPTBOX");
  testing::ExpectSurroundingsUntouched(run, 6, 15, 17, 65);
  ExpectFrame(run, {6, 15, 17, 65, "┌┐└┘", 0x19, 0x10});
  for (int row : {9, 13}) {
    ExpectTexts(run, {{row, 15, "├", 0x19}, {row, 16, "─"}, {row, 64, "─"}, {row, 65, "┤"}});
  }
  ExpectTexts(run, {
                       {6, 32, " Combine Options", 0x1E},
                       {8, 17, "The space bar will toggle between ", 0x1B},
                       {8, 51, "Yes", 0x1F},
                       {8, 54, " and ", 0x1B},
                       {8, 59, "No", 0x1F},
                       {8, 61, ".", 0x1B},
                       {10, 18, "Add FormFeed   :", 0x1E},
                       {11, 18, "Add Blank Line :", 0x1E},
                       {12, 16, "  Number of Lines:", 0x1E},
                       {14, 16, "  ESC  :", 0x1F},
                       {14, 24, " will Abort Changes.", 0x1A},
                       {15, 16, "  Ctl-W:", 0x1F},
                       {15, 24, " Save and Exit. ", 0x1A},
                       {16, 16, "  ENTER", 0x1F},
                       {16, 23, " on last field Accepts and Exits.", 0x1A},
                   });
  // The three fields at column 36 find blank blue cells.
  for (int row : {10, 11, 12}) {
    EXPECT_EQ(Trimmed(run, row, 34, 64), "") << "row " << row;
    EXPECT_EQ(run.AttrAt(36, row) >> 4, 1) << "row " << row;
  }
}

TEST(ZentPictures, VueWinIsAFramedWindowOverRows16To22) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentLibrary(), "VUEWIN");
  testing::ExpectSurroundingsUntouched(run, 16, 1, 22, 80);
  ExpectFrame(run, {16, 1, 22, 80, "╓╖╙╜", 0x3B, 0x30});
  ExpectTexts(run, {
                       {16, 1, "╓", 0x3B},
                       {16, 80, "╖", 0x30},
                       {22, 1, "╙", 0x30},
                       {16, 4, " "},
                       {16, 5, "Quick View", 0x3A},
                       {16, 15, " "},
                       {22, 32, " "},
                       {22, 33, "Any key to Exit", 0x3A},
                       {22, 48, " "},
                   });
  // The five lines of the file go here.
  ExpectFilled(run, 17, 2, 21, 79, " ", 0x30);
}

TEST(ZentPictures, CoprNoteIsAFramedWindowOverRows3To6AndLeavesTheBlinkModeAlone) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  run.video().blinkMode = false;
  PopLibMem(ZentLibrary(), "COPRNOTE");
  testing::ExpectSurroundingsUntouched(run, 3, 1, 6, 80);
  EXPECT_FALSE(run.video().blinkMode);
  ExpectFrame(run, {3, 1, 6, 80, "╓╖╙╜", 0x19, 0x10});
  ExpectTexts(run, {{3, 31, "    The ZENT 3.0    ", 0x1E}, {3, 30, "─", 0x19}, {3, 51, "─", 0x19}});
  ExpectCentredLine(run, 4, 2, 79, 0x1B);
  ExpectCentredLine(run, 5, 2, 79, 0x1B);
}

}  // namespace
}  // namespace zent::ui
