// OPTBOX: the combine format options box, a window over rows 6-17, columns
// 15-65. The options form places its three fields at column 36 of rows 10-12.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'L', 0x19},  // light blue on blue: top and left edges, divider lines
    {'b', 0x10},  // black on blue: right and bottom edges
    {'w', 0x1F},  // white on blue
    {'y', 0x1E},  // yellow on blue
    {'c', 0x1B},  // light cyan on blue
    {'G', 0x1A},  // light green on blue
};

// Rows 6-17, columns 15-65.
constexpr std::string_view kText = R"grid(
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

constexpr std::string_view kColors = R"grid(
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

}  // namespace

const PictureSource kOptBoxSource = {.name = "OPTBOX",
                                     .kind = PictureKind::kWindow,
                                     .top = 6,
                                     .left = 15,
                                     .bottom = 17,
                                     .right = 65,
                                     .text = kText,
                                     .colors = kColors,
                                     .legend = kLegend};

}  // namespace zent::ui
