// zentcfg's pictures as a user sees them once painted: texts and colours at
// their places, frames, the fields' places and the main screen's own menu.
#include <gtest/gtest.h>

#include "picture_facts.h"
#include "picture_grid.h"
#include "platform/machine/key_codes.h"
#include "support/scripted_run.h"
#include "ui/bar_menu.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

using testing::ExpectFilled;
using testing::ExpectFrame;
using testing::ExpectTexts;

// Showing this picture also runs its menu, so the key has to be in the script before PopLibMem is
// called. Esc gives choice 0 and a blank letter, and the bar must be gone again: the facts below
// expect both items in their painted colours.
TEST(ZentCfgPictures, CfgMainRunsItsOwnMenuAndEscLeavesThePictureAsPainted) {
  testing::ScriptedRun run;
  run.video().blinkMode = false;
  run.script().Key(platform::keys::kEsc);
  PopLibMem(ZentCfgLibrary(), "CFGMAIN");
  EXPECT_TRUE(run.video().blinkMode);
  EXPECT_EQ(MenuLetter(), ' ');
  EXPECT_EQ(MenuChoice(), 0);

  ExpectTexts(run, {
                       {1, 1, "   Configure ZENT", 0x1E},
                       {2, 1, "  ", 0x70},
                       {2, 3, "E", 0x74},
                       {2, 4, "xternal", 0x70},
                       {2, 26, "Q", 0x74},
                       {2, 27, "uit", 0x70},
                   });
  // The title with its three leading blanks is 17 cells long, so the rest of the row starts at
  // column 18.
  ExpectFilled(run, 1, 18, 1, 80, " ", 0x1E);
  // The gap between the items: "External" ends at column 10 and "Quit" starts at column 26.
  ExpectFilled(run, 2, 11, 2, 25, " ", 0x70);
  ExpectFilled(run, 2, 30, 2, 80, " ", 0x70);
  ExpectFilled(run, 3, 1, 24, 80, "▒", 0x07);
  ExpectFilled(run, 25, 1, 25, 80, " ", 0x70);
}

// Drives the menu in two ways within one run, first by arrow and Enter, then by hot letter.
TEST(ZentCfgPictures, CfgMainMenuOffersExternalAndQuitUnderAWhiteOnMagentaBar) {
  testing::ScriptedRun run;
  // Starts the bar on External, so that one Right arrow brings it to Quit, the second item.
  MenuStartItem() = 1;
  run.script().Key(platform::keys::kRight).Key(platform::keys::kEnter);
  PopLibMem(ZentCfgLibrary(), "CFGMAIN");
  EXPECT_EQ(MenuLetter(), 'Q');
  EXPECT_EQ(MenuChoice(), 2);
  // The bar covers Quit with a column on each side, up to the rectangle's edge at column 30.
  EXPECT_EQ(testing::ColorGrid(run.video(), 2, 1, 2, 32, {{'k', 0x70}, {'r', 0x74}, {'M', 0x5F}}),
            "\nkkrkkkkkkkkkkkkkkkkkkkkkMMMMMMkk\n");

  // A hot letter chooses at once, with no Enter in the script. The lower-case key comes back as
  // 'E', and the lower-case picture name finds the same picture.
  run.script().Type("e");
  PopLibMem(ZentCfgLibrary(), "cfgmain");
  EXPECT_EQ(MenuLetter(), 'E');
  EXPECT_EQ(MenuChoice(), 1);
}

// The pattern goes on the screen before the picture, so that the surroundings check can tell an
// untouched cell from a painted one.
TEST(ZentCfgPictures, ExpDataIsAFramedFormOverRows5To22WithRoomForNineFields) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentCfgLibrary(), "EXPDATA");
  testing::ExpectSurroundingsUntouched(run, 5, 5, 22, 76);
  ExpectFrame(run, {5, 5, 22, 76, "┌┐└┘", 0x1B, 0x10});
  // The inside of the frame is columns 6 to 75. The first line of the introduction fills it
  // exactly, 70 cells from column 6, so any longer text would run into the right edge.
  ExpectTexts(run, {
                       {5, 31, " ", 0x1F},
                       {5, 32, "External Programs", 0x1A},
                       {5, 49, " ", 0x1F},
                       {6, 6, " Specify up to three External programs to run from ZENT. Batch files  ", 0x1F},
                       {7, 6, " are allowed, program switches OK. ", 0x1F},
                       {7, 41, "F1:Help for creating HOTkeys.", 0x1B},
                       {8, 8, "     Pressing <ENTER> or ↓→ on last field will Save and Exit.", 0x1A},
                       {10, 7, "1) Program  :", 0x1E},
                       {14, 7, "2) Program  :", 0x1E},
                       {18, 7, "3) Program  :", 0x1E},
                       {22, 7, "←↑↓→", 0x1A},
                       {22, 13, "Ctl-W:Save", 0x1A},
                       {22, 27, "Ctl-U: Restore", 0x1A},
                       {22, 44, "F1:Help", 0x1A},
                       {22, 53, "ESC: Abort/No Change", 0x1A},
                   });
  // Each program has three rows, and the groups start four rows apart. The first has the program
  // on row 10, the help line on row 11 and the menu item on row 12, with row 13 between it and the
  // next group. Three groups of three give the nine fields.
  for (int first : {10, 14, 18}) {
    ExpectTexts(run, {{first + 1, 10, "Help Line:", 0x1E}, {first + 2, 10, "Menu Item:", 0x1E}});
    // Fields at column 23: 40 wide for the program and its help line, 15 for the menu item.
    ExpectFilled(run, first, 23, first + 1, 62, " ", 0x1F);
    // Columns 23 to 37 are the 15 cells of the menu item; the cells to their right are not
    // checked.
    ExpectFilled(run, first + 2, 23, first + 2, 37, " ", 0x1F);
  }
}

// The page covers columns 12 to 70, so the texts have the 57 cells from 13 to 69. The mixed-case
// name is the spelling used here; the lookup upper-cases it.
TEST(ZentCfgPictures, ZnExHlpIsAFramedHelpPageOverRows2To24) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentCfgLibrary(), "ZNExHlp");
  testing::ExpectSurroundingsUntouched(run, 2, 12, 24, 70);
  ExpectFrame(run, {2, 12, 24, 70, "╓╖╙╜", 0x7F, 0x70});
  // Lines with a highlighted letter are split where the colour changes. On row 14 the black text
  // runs from column 13 to 59, the yellow "T" stands at 60 and "ree" follows at 61. On row 22 the
  // four reserved letters alternate with commas at columns 27 to 33.
  ExpectTexts(run, {
                       {2, 26, " ", 0x71},
                       {2, 27, "External Program Help (ZENT)", 0x74},
                       {2, 55, " ", 0x71},
                       {3, 13, "  If you do not have an entry for Program #1, none of", 0x70},
                       {4, 13, "  the programs will list on the Tools Menu.", 0x70},
                       {6, 13, "  You MUST give the program file name \"with\" extension,", 0x70},
                       {7, 13, "  if program 1 does not have a period and extension, no", 0x70},
                       {8, 13, "  programs will appear on the menu.", 0x70},
                       {9, 13, "  If the program resides in a PATH directory, name and", 0x70},
                       {10, 13, "  extension are sufficent. Otherwise give Full Path.", 0x70},
                       {12, 13, "  When you enter the Menu Display line, you can specify", 0x70},
                       {13, 13, "  a \"HotKey\", simply enclose the key in brackets ([]).", 0x70},
                       {14, 13, "  Example Menu Item: x[T]ree - will result in x", 0x70},
                       {14, 60, "T", 0x7E},
                       {14, 61, "ree", 0x70},
                       {15, 13, "  displaying for that menu item, then when you press 'T',", 0x70},
                       {16, 13, "  the program you define will be executed.", 0x70},
                       {17, 15, "────────────────────Special Keys─────────────────────", 0x74},
                       {18, 15, "Ctl-W", 0x7E},
                       {18, 20, ": Will Save and Exit at any time.", 0x70},
                       {19, 15, "Ctl-U", 0x7E},
                       {19, 20, ": Will restore previous field contents.", 0x70},
                       {20, 13, "     \"Must be used before pressing ENTER to accept\"", 0x70},
                       {21, 15, "───────────────────Important Note────────────────────", 0x74},
                       {22, 13, "  The letters ", 0x70},
                       {22, 27, "C", 0x7E},
                       {22, 28, ",", 0x70},
                       {22, 29, "D", 0x7E},
                       {22, 30, ",", 0x70},
                       {22, 31, "O", 0x7E},
                       {22, 32, ",", 0x70},
                       {22, 33, "F", 0x7E},
                       {22, 34, " are reserved for the first four", 0x70},
                       {23, 13, "  menu items, hardcoded into ZENT. ", 0x70},
                       {23, 48, "DO NOT USE!", 0x7A},
                       {24, 34, " "},
                       {24, 35, "Press any key", 0x74},
                       {24, 48, " "},
                   });
  // Rows 5 and 11 separate the paragraphs and are blank over the whole inside of the frame.
  ExpectFilled(run, 5, 13, 5, 69, " ", 0x70);
  ExpectFilled(run, 11, 13, 11, 69, " ", 0x70);
}

}  // namespace
}  // namespace zent::ui
