#include <gtest/gtest.h>

#include <string_view>

#include "picture_grid.h"
#include "support/scripted_run.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

const testing::AttrLegend kZnMainLegend = {
    {'c', 0x1B},  // light cyan on blue
    {'y', 0x1E},  // yellow on blue
    {'k', 0x70},  // black on grey
    {'r', 0x74},  // red on grey
    {'g', 0x07},  // grey on black
    {'w', 0x1F},  // white on blue
};

constexpr std::string_view kZnMainText = R"grid(
 ZENT 3.0          │ Mask:              │ Tagged:          │
 Set⍽Mask   Output⍽File    Select⍽Files    Tools    Options    Print   Quit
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

              - ZENT 3.0 - text file combiner - an open project -
)grid";

constexpr std::string_view kZnMainColors = R"grid(
cyyyyyyyyccccccccccycyyyyyycccccccccccccycyyyyyyyycccccccccycccccccccccccccccccc
kkkkkrkkkkkkrkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkrkkkkkkkkkrkkkkkkkkkkrkkkkkkrkkkkkkkk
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
wwwwwwwwwwwwwwcwwwwwwwwwwcwwwwwwwwwwwwwwwwwwwwcwwwwwwwwwwwwwwwwwcwwwwwwwwwwwwwww
)grid";

const testing::AttrLegend kOptBoxLegend = {
    {'L', 0x19},  // light blue on blue
    {'b', 0x10},  // black on blue
    {'w', 0x1F},  // white on blue
    {'y', 0x1E},  // yellow on blue
    {'c', 0x1B},  // light cyan on blue
    {'G', 0x1A},  // light green on blue
};

constexpr std::string_view kOptBoxText = R"grid(
┌──────────────── Combine Options─────────────────┐
│                                                 │
│ The space bar will toggle between Yes and No.   │
├─────────────────────────────────────────────────┤
│  Add FormFeed   :                               │
│  Add Blank Line :                               │
│  Number of Lines:                               │
├─────────────────────────────────────────────────┤
│  ESC  : will Abort Changes.                     │
│  Ctl-W: Save and Exit.                          │
│  ENTER on last field Accepts and Exits.         │
└─────────────────────────────────────────────────┘
)grid";

constexpr std::string_view kOptBoxColors = R"grid(
LLLLLLLLLLLLLLLLLyyyyyyyyyyyyyyyyLLLLLLLLLLLLLLLLLb
Lwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
Lwccccccccccccccccccccccccccccccccccwwwcccccwwcwwwb
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
Lwwyyyyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
Lwwyyyyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
Lyyyyyyyyyyyyyyyyyywwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwb
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
LwwwwwwwwGGGGGGGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwb
LwwwwwwwwGGGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwb
LwwwwwwwGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGwwwwwwwwwb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)grid";

const testing::AttrLegend kVueWinLegend = {
    {'c', 0x3B},  // light cyan on cyan
    {'k', 0x30},  // black on cyan
    {'G', 0x3A},  // light green on cyan
};

constexpr std::string_view kVueWinText = R"grid(
╓── Quick View ────────────────────────────────────────────────────────────────╖
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╙────────────────────────────── Any key to Exit ───────────────────────────────╜
)grid";

constexpr std::string_view kVueWinColors = R"grid(
cccGGGGGGGGGGGGcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccck
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkGGGGGGGGGGGGGGGGGkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)grid";

const testing::AttrLegend kCoprNoteLegend = {
    {'L', 0x19},  // light blue on blue
    {'b', 0x10},  // black on blue
    {'y', 0x1E},  // yellow on blue
    {'c', 0x1B},  // light cyan on blue
};

constexpr std::string_view kCoprNoteText = R"grid(
╓─────────────────────────────    The ZENT 3.0    ─────────────────────────────╖
║    ZENT 3.0 - a text file combiner - written and kept by an open project.    ║
║        Free to use, to copy and to share.  Thank you for using ZENT!         ║
╙──────────────────────────────────────────────────────────────────────────────╜
)grid";

constexpr std::string_view kCoprNoteColors = R"grid(
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLyyyyyyyyyyyyyyyyyyyyLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
Lccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccb
Lccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)grid";

TEST(ZentPictures, ZnMainFillsTheScreenInBlinkModeWithABlackBorder) {
  testing::ScriptedRun run;
  run.video().blinkMode = false;
  run.video().borderColor = 4;
  PopLibMem(ZentLibrary(), "ZNMAIN");
  EXPECT_EQ(testing::TextGrid(run.video(), 1, 1, 25, 80), kZnMainText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 1, 1, 25, 80, kZnMainLegend), kZnMainColors);
  EXPECT_TRUE(run.video().blinkMode);
  EXPECT_EQ(run.video().borderColor, 0);
}

TEST(ZentPictures, OptBoxIsAWindowOverRows6To17) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentLibrary(), "OPTBOX");
  EXPECT_EQ(testing::TextGrid(run.video(), 6, 15, 17, 65), kOptBoxText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 6, 15, 17, 65, kOptBoxLegend), kOptBoxColors);
  testing::ExpectSurroundingsUntouched(run, 6, 15, 17, 65);
}

TEST(ZentPictures, VueWinIsAWindowOverRows16To22) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  PopLibMem(ZentLibrary(), "VUEWIN");
  EXPECT_EQ(testing::TextGrid(run.video(), 16, 1, 22, 80), kVueWinText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 16, 1, 22, 80, kVueWinLegend), kVueWinColors);
  testing::ExpectSurroundingsUntouched(run, 16, 1, 22, 80);
}

TEST(ZentPictures, CoprNoteIsAWindowOverRows3To6AndLeavesTheBlinkModeAlone) {
  testing::ScriptedRun run;
  testing::FillScreen(run);
  run.video().blinkMode = false;
  PopLibMem(ZentLibrary(), "COPRNOTE");
  EXPECT_EQ(testing::TextGrid(run.video(), 3, 1, 6, 80), kCoprNoteText);
  EXPECT_EQ(testing::ColorGrid(run.video(), 3, 1, 6, 80, kCoprNoteLegend), kCoprNoteColors);
  testing::ExpectSurroundingsUntouched(run, 3, 1, 6, 80);
  EXPECT_FALSE(run.video().blinkMode);
}

}  // namespace
}  // namespace zent::ui
