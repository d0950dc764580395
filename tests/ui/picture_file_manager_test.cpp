// The file manager's two pictures as a user sees them once painted: texts
// and colours at their places, the menu bar's items and hot letters, the
// help screen's frame and entries.
#include <gtest/gtest.h>

#include "picture_facts.h"
#include "support/scripted_run.h"
#include "ui/pictures.h"

namespace zent::ui {
namespace {

using testing::ExpectFilled;
using testing::ExpectFrame;
using testing::ExpectTexts;

// Walks the screen from top to bottom: the heading rows 1 to 3, the patterned background, the menu
// bar on row 24 and the blank row 25. The facts for row 2 join without a gap, for example " for
// Menu.  " starts at column 69 and its 12 cells end at column 80, so the whole row is pinned.
TEST(FileManagerPictures, TheScreenFillsTheScreenInBlinkMode) {
  testing::ScriptedRun run;
  // Cleared first, so that finding it set afterwards proves that showing the picture switched it
  // on.
  run.video().blinkMode = false;
  ShowPicture(FileManagerScreenPicture());
  EXPECT_TRUE(run.video().blinkMode);
  ExpectFilled(run, 1, 1, 1, 29, " ", 0x1E);
  // A fact carries one attribute, so an item with a hot letter needs two facts: "S" at column 3
  // and "et⍽Mask" at column 4.
  ExpectTexts(run, {
                       {1, 30, "- ZENT File Manager -", 0x1E},
                       {2, 1, " ", 0x1F},
                       {2, 2, "ENTER", 0x1B},
                       {2, 7, " to select one file, or ", 0x1F},
                       {2, 31, "TAG", 0x1B},
                       {2, 34, " multiple with Spacebar, then ", 0x1F},
                       {2, 64, "ENTER", 0x1B},
                       {2, 69, " for Menu.  ", 0x1F},
                       {3, 1, "Mask:", 0x30},
                       {3, 23, "Files Tagged:", 0x30},
                       {3, 50, "Action:", 0x30},
                       // The bar's items with their hot letters in yellow.
                       {24, 3, "S", 0x1E},
                       {24, 4, "et⍽Mask", 0x1F},
                       {24, 14, "L", 0x1E},
                       {24, 15, "ist⍽Files", 0x1F},
                       {24, 27, "C", 0x1E},
                       {24, 28, "opy", 0x1F},
                       {24, 34, "M", 0x1E},
                       {24, 35, "ove", 0x1F},
                       {24, 41, "R", 0x1E},
                       {24, 42, "ename", 0x1F},
                       {24, 50, "D", 0x1E},
                       {24, 51, "elete", 0x1F},
                       {24, 59, "Q", 0x1E},
                       {24, 60, "uit", 0x1F},
                       {24, 67, "│", 0x1F},
                       {24, 69, "F1: Help", 0x1B},
                   });
  // Two cells to the right of "Files Tagged:" are yellow on cyan. Column 39 is still black on
  // cyan, which fixes column 40 as the place where the yellow starts.
  EXPECT_EQ(run.AttrAt(40, 3), 0x3E);
  EXPECT_EQ(run.AttrAt(41, 3), 0x3E);
  EXPECT_EQ(run.AttrAt(39, 3), 0x30);
  // The background takes rows 4 to 23 over all 80 columns, 1600 cells, and ends right above the
  // menu bar.
  ExpectFilled(run, 4, 1, 23, 80, "▒", 0x07);
  ExpectFilled(run, 25, 1, 25, 80, " ", 0x70);
}

// The frame's rows and columns are those of the screen itself, so the title on row 1 and the key
// prompt on row 25 are written into its edges.
TEST(FileManagerPictures, TheHelpScreenIsAFrameRoundTheScreenWithOneEntryPerMenuItem) {
  testing::ScriptedRun run;
  ShowPicture(FileManagerHelpPicture());
  ExpectFrame(run, {1, 1, 25, 80, "┌┐└┘", 0x30, 0x30});
  // Facts without an attribute compare the character alone. Here they are the blanks that set the
  // title and the prompt off from the edge line.
  ExpectTexts(run, {
                       {1, 31, " "},
                       {1, 32, "File Manager Help", 0x3B},
                       {1, 49, " "},
                       {3, 6, "Set Mask", 0x3F},
                       {3, 14, " : Specify the types of files to display in List Windows.", 0x30},
                       {4, 17, "Can be extensions or full name masks. See DOC.", 0x30},
                       {5, 17, "Filters All Lists: Delete,Rename,Copy,Move,Show.", 0x30},
                       {7, 6, "List Files", 0x3F},
                       {7, 16, ": Displays a list of all files in current directory.", 0x30},
                       {8, 18, "Filtered by MASK setting.", 0x30},
                       {10, 6, "Copy", 0x3F},
                       {10, 10, " :     Copy selected file(s) to destination.", 0x30},
                       {12, 6, "Move", 0x3F},
                       {12, 10, " :     Same as Copy, but deletes file after copy.", 0x30},
                       {14, 6, "Rename", 0x3F},
                       {14, 12, ":    Rename one or multiple files. You will be prompted for", 0x30},
                       {15, 17, "each file name.  ESC will abort.", 0x30},
                       {17, 6, "Delete", 0x3F},
                       {17, 12, ":    Delete one or multiple file(s). You can specify that you", 0x30},
                       {18, 17, "be prompted for confirmation for each file.", 0x30},
                       {20, 6, "Quit", 0x3F},
                       {20, 10, ":      Will Exit the File Manager.", 0x30},
                       {22, 6, "KEYS", 0x3E},
                       {22, 10, ":      F1 = This Screen", 0x30},
                       {23, 17, "F2 = Real names or DOS names in the lists", 0x30},
                       {24, 17, "F5 = Set MASK to default *.*", 0x30},
                       {25, 28, " Press Any Key To Return", 0x3B},
                       {25, 52, " "},
                   });
  // Row 2 is empty between the side edges, columns 2 to 79, which keeps the first entry clear of
  // the title.
  ExpectFilled(run, 2, 2, 2, 79, " ", 0x30);
  // The F2 text starts at column 17 and is 41 cells long, so the blanks begin at column 58. The F5
  // text below has 28 cells, hence column 45 there.
  ExpectFilled(run, 23, 58, 23, 79, " ", 0x30);
  ExpectFilled(run, 24, 45, 24, 79, " ", 0x30);
}

}  // namespace
}  // namespace zent::ui
