#include <gtest/gtest.h>

#include <string_view>

#include "picture_grid.h"
#include "support/scripted_run.h"
#include "platform/key_codes.h"
#include "ui/bar_menu.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

const testing::AttrLegend kCfgMainLegend = {
    {'y', 0x1E},  // yellow on blue
    {'k', 0x70},  // black on grey
    {'r', 0x74},  // red on grey
    {'g', 0x07},  // grey on black
};

constexpr std::string_view kCfgMainText = R"grid(
   Configure ZENT
  External               Quit
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒

)grid";

constexpr std::string_view kCfgMainColors = R"grid(
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
kkrkkkkkkkkkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)grid";

const testing::AttrLegend kExpDataLegend = {
    {'c', 0x1B},  // light cyan on blue
    {'b', 0x10},  // black on blue
    {'w', 0x1F},  // white on blue
    {'G', 0x1A},  // light green on blue
    {'y', 0x1E},  // yellow on blue
};

constexpr std::string_view kExpDataText = R"grid(
┌───────────────────────── External Programs ──────────────────────────┐
│ Specify up to three External programs to run from ZENT. Batch files  │
│ are allowed, program switches OK. F1:Help for creating HOTkeys.      │
│       Pressing <ENTER> or ↓→ on last field will Save and Exit.       │
│                                                                      │
│ 1) Program  :                                                        │
│    Help Line:                                                        │
│    Menu Item:                                                        │
│                                                                      │
│ 2) Program  :                                                        │
│    Help Line:                                                        │
│    Menu Item:                                                        │
│                                                                      │
│ 3) Program  :                                                        │
│    Help Line:                                                        │
│    Menu Item:                                                        │
│                                                                      │
└─←↑↓→──Ctl-W:Save────Ctl-U: Restore───F1:Help──ESC: Abort/No Change───┘
)grid";

constexpr std::string_view kExpDataColors = R"grid(
ccccccccccccccccccccccccccwGGGGGGGGGGGGGGGGGwccccccccccccccccccccccccccb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwcccccccccccccccccccccccccccccwwwwwwb
cwwGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwwwwwb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
cwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
bbGGGGbbGGGGGGGGGGbbbbGGGGGGGGGGGGGGbbbGGGGGGGbbGGGGGGGGGGGGGGGGGGGGbbbb
)grid";

const testing::AttrLegend kZnExHlpLegend = {
    {'W', 0x7F},  // white on grey
    {'k', 0x70},  // black on grey
    {'r', 0x74},  // red on grey
    {'B', 0x71},  // blue on grey
    {'y', 0x7E},  // yellow on grey
    {'G', 0x7A},  // light green on grey
};

constexpr std::string_view kZnExHlpText = R"grid(
╓───────────── External Program Help (ZENT) ──────────────╖
║  If you do not have an entry for Program #1, none of    ║
║  the programs will list on the Tools Menu.              ║
║                                                         ║
║  You MUST give the program file name "with" extension,  ║
║  if program 1 does not have a period and extension, no  ║
║  programs will appear on the menu.                      ║
║  If the program resides in a PATH directory, name and   ║
║  extension are sufficent. Otherwise give Full Path.     ║
║                                                         ║
║  When you enter the Menu Display line, you can specify  ║
║  a "HotKey", simply enclose the key in brackets ([]).   ║
║  Example Menu Item: x[T]ree - will result in xTree      ║
║  displaying for that menu item, then when you press 'T',║
║  the program you define will be executed.               ║
║  ────────────────────Special Keys─────────────────────  ║
║  Ctl-W: Will Save and Exit at any time.                 ║
║  Ctl-U: Will restore previous field contents.           ║
║     "Must be used before pressing ENTER to accept"      ║
║  ───────────────────Important Note────────────────────  ║
║  The letters C,D,O,F are reserved for the first four    ║
║  menu items, hardcoded into ZENT. DO NOT USE!           ║
╙───────────────────── Press any key ─────────────────────╜
)grid";

constexpr std::string_view kZnExHlpColors = R"grid(
WWWWWWWWWWWWWWBrrrrrrrrrrrrrrrrrrrrrrrrrrrrBWWWWWWWWWWWWWWk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkykkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkk
Wkkyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
Wkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkk
Wkkkkkkkkkkkkkkykykykykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
WkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkGGGGGGGGGGGkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkk
)grid";

TEST(ZentCfgPictures, CfgMainRunsItsOwnMenuAndEscLeavesThePictureAsPainted) {
  testing::ScriptedRun run;
  run.video().blinkMode = false;
  run.script().Key(platform::keys::kEsc);
  PopLibMem(ZentCfgLibrary(), "CFGMAIN");
  EXPECT_EQ(testing::TextGrid(run.video(), 1, 1, 25, 80), kCfgMainText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 1, 1, 25, 80, kCfgMainLegend), kCfgMainColors);
  EXPECT_TRUE(run.video().blinkMode);
  EXPECT_EQ(MenuLetter(), ' ');
  EXPECT_EQ(MenuChoice(), 0);
}

TEST(ZentCfgPictures, CfgMainMenuOffersExternalAndQuitUnderAWhiteOnMagentaBar) {
  testing::ScriptedRun run;
  MenuStartItem() = 1;
  run.script().Key(platform::keys::kRight).Key(platform::keys::kEnter);
  PopLibMem(ZentCfgLibrary(), "CFGMAIN");
  EXPECT_EQ(MenuLetter(), 'Q');
  EXPECT_EQ(MenuChoice(), 2);
  // The bar covers Quit with a column on each side, up to the rectangle's edge at column 30.
  EXPECT_EQ(testing::ColorGrid(run.video(), 2, 1, 2, 32, {{'k', 0x70}, {'r', 0x74}, {'M', 0x5F}}),
            "\nkkrkkkkkkkkkkkkkkkkkkkkkMMMMMMkk\n");

  run.script().Type("e");
  PopLibMem(ZentCfgLibrary(), "cfgmain");
  EXPECT_EQ(MenuLetter(), 'E');
  EXPECT_EQ(MenuChoice(), 1);
}

TEST(ZentCfgPictures, ExpDataIsAWindowOverRows5To22) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentCfgLibrary(), "EXPDATA");
  EXPECT_EQ(testing::TextGrid(run.video(), 5, 5, 22, 76), kExpDataText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 5, 5, 22, 76, kExpDataLegend), kExpDataColors);
  testing::ExpectSurroundingsUntouched(run, 5, 5, 22, 76);
}

TEST(ZentCfgPictures, ZnExHlpIsAWindowOverRows2To24) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentCfgLibrary(), "ZNExHlp");
  EXPECT_EQ(testing::TextGrid(run.video(), 2, 12, 24, 70), kZnExHlpText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 2, 12, 24, 70, kZnExHlpLegend), kZnExHlpColors);
  testing::ExpectSurroundingsUntouched(run, 2, 12, 24, 70);
}

}  // namespace
}  // namespace zent::ui
