// ZNExHlp: the help page of zentcfg's external-programs form, rows 2-24,
// columns 12-70, shown by F1 in the form.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'W', 0x7F},  // white on grey: top-left corner, top and left edges
    {'k', 0x70},  // black on grey: the rest of the frame and the text
    {'r', 0x74},  // red on grey
    {'B', 0x71},  // blue on grey
    {'y', 0x7E},  // yellow on grey
    {'G', 0x7A},  // light green on grey
};

// Rows 2-24, columns 12-70.
constexpr std::string_view kText = R"grid(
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

// Grid positions count from the window's corner, so grid row 1, column 1 is screen row 2, column
// 12. The five y of grid row 17 start at grid column 4 and colour Ctl-W at screen row 18, columns
// 15-19. The single y in grid row 13 falls on the T of xTree, and the four in grid row 21 fall on
// C, D, O and F but not on the commas, so a change to those words has to be made in both grids. B
// is used only for the blanks around the title, where just its grey background shows.
constexpr std::string_view kColors = R"grid(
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

}  // namespace

// The corners are inclusive: rows 2-24 make 23 and columns 12-70 make 59, the size of both grids.
// To move the window, shift top with bottom and left with right and leave the grids alone; to
// resize it, change the grids as well. ZentCfgLibrary lists this picture, so it can be painted by
// name through PopLibMem. LibraryKey turns ZNExHlp into ZNEXHLP and one blank, so the mixed case
// here makes no difference to the search.
const PictureSource kZnExHlpSource = {.name = "ZNExHlp",
                                      .kind = PictureKind::kWindow,
                                      .top = 2,
                                      .left = 12,
                                      .bottom = 24,
                                      .right = 70,
                                      .text = kText,
                                      .colors = kColors,
                                      .legend = kLegend};

}  // namespace zent::ui
