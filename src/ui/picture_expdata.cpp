// EXPDATA: zentcfg's external-programs form, rows 5-22, columns 5-76. The
// editor places its nine fields at column 23 of rows 10-12, 14-16 and 18-20.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'c', 0x1B},  // light cyan on blue: top-left corner, top and left edges
    {'b', 0x10},  // black on blue: the rest of the frame
    {'w', 0x1F},  // white on blue
    {'G', 0x1A},  // light green on blue
    {'y', 0x1E},  // yellow on blue
};

// Rows 5-22, columns 5-76.
constexpr std::string_view kText = R"grid(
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

// Eighteen rows of 72 letters, one for each cell of the form. The y runs end at position 15, on
// the colon of each label, which is screen column 5 + 15 - 1 = 19, so the fields at column 23
// begin on white-on-blue cells. In the third row the c letters pick out the F1 hint, while
// elsewhere c draws the frame. The last row alternates b for the line with G for the key names, so
// rewording a key hint there means adjusting the neighbouring runs to keep the row at 72.
constexpr std::string_view kColors = R"grid(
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

}  // namespace

// The edges have to agree with the grids: 22 - 5 + 1 = 18 rows and 76 - 5 + 1 = 72 columns. Left
// out, they would default to the whole screen and the row check in BuildPicture would throw. To
// move the form, shift opposite edges by the same amount and move the editor's fields with them,
// because the first Program label is the sixth grid row and so lands on screen row 5 + 6 - 1 = 10.
// With no menu set, ShowPicture returns once the cells are painted and leaves border and blink
// mode alone.
const PictureSource kExpDataSource = {.name = "EXPDATA",
                                      .kind = PictureKind::kWindow,
                                      .top = 5,
                                      .left = 5,
                                      .bottom = 22,
                                      .right = 76,
                                      .text = kText,
                                      .colors = kColors,
                                      .legend = kLegend};

}  // namespace zent::ui
