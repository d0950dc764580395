// VUEWIN: the quick-view window, rows 16-22, columns 1-80. Quick view writes
// the file name on row 16 and the first five lines of the file at column 2 of
// rows 17-21.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'c', 0x3B},  // light cyan on cyan: top-left corner, top and left edges
    {'k', 0x30},  // black on cyan: the rest of the frame and the interior
    {'G', 0x3A},  // light green on cyan
};

// Rows 16-22, columns 1-80.
constexpr std::string_view kText = R"grid(
╓── Quick View ────────────────────────────────────────────────────────────────╖
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
╙────────────────────────────── Any key to Exit ───────────────────────────────╜
)grid";

constexpr std::string_view kColors = R"grid(
cccGGGGGGGGGGGGcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccck
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkGGGGGGGGGGGGGGGGGkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)grid";

}  // namespace

const PictureSource kVueWinSource = {.name = "VUEWIN",
                                     .kind = PictureKind::kWindow,
                                     .top = 16,
                                     .left = 1,
                                     .bottom = 22,
                                     .right = 80,
                                     .text = kText,
                                     .colors = kColors,
                                     .legend = kLegend};

}  // namespace zent::ui
