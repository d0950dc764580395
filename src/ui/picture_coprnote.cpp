// COPRNOTE: the closing note that zent paints on its way out, rows 3-6,
// columns 1-80, with the owner's notice on rows 4 and 5.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'L', 0x19},  // light blue on blue: top-left corner, top and left edges
    {'b', 0x10},  // black on blue: the rest of the frame
    {'y', 0x1E},  // yellow on blue
    {'c', 0x1B},  // light cyan on blue
};

// Rows 3-6, columns 1-80.
constexpr std::string_view kText = R"grid(
╓─────────────────────────────    The ZENT 3.0    ─────────────────────────────╖
║    ZENT 3.0 - a text file combiner - written and kept by an open project.    ║
║        Free to use, to copy and to share.  Thank you for using ZENT!         ║
╙──────────────────────────────────────────────────────────────────────────────╜
)grid";

constexpr std::string_view kColors = R"grid(
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLyyyyyyyyyyyyyyyyyyyyLLLLLLLLLLLLLLLLLLLLLLLLLLLLLb
Lccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccb
Lccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)grid";

}  // namespace

const PictureSource kCoprNoteSource = {.name = "COPRNOTE",
                                       .kind = PictureKind::kWindow,
                                       .top = 3,
                                       .left = 1,
                                       .bottom = 6,
                                       .right = 80,
                                       .text = kText,
                                       .colors = kColors,
                                       .legend = kLegend};

}  // namespace zent::ui
