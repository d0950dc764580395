// The file manager's help screen, full screen, blink mode; held by the file
// manager and painted with ShowPicture when F1 is pressed in its bar.
#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// Colour letters of the grid below.
const ColorLegend kLegend = {
    {'k', 0x30},  // black on cyan: frame and text
    {'c', 0x3B},  // light cyan on cyan
    {'w', 0x3F},  // white on cyan
    {'y', 0x3E},  // yellow on cyan
};

// Rows 1-25, columns 1-80.
constexpr std::string_view kText = R"grid(
┌───────────────────────────── File Manager Help ──────────────────────────────┐
│                                                                              │
│    Set Mask : Specify the types of files to display in List Windows.         │
│               Can be extensions or full name masks. See DOC.                 │
│               Filters All Lists: Delete,Rename,Copy,Move,Show.               │
│                                                                              │
│    List Files: Displays a list of all files in current directory.            │
│                Filtered by MASK setting.                                     │
│                                                                              │
│    Copy :     Copy selected file(s) to destination.                          │
│                                                                              │
│    Move :     Same as Copy, but deletes file after copy.                     │
│                                                                              │
│    Rename:    Rename one or multiple files. You will be prompted for         │
│               each file name.  ESC will abort.                               │
│                                                                              │
│    Delete:    Delete one or multiple file(s). You can specify that you       │
│               be prompted for confirmation for each file.                    │
│                                                                              │
│    Quit:      Will Exit the File Manager.                                    │
│                                                                              │
│    KEYS:      F1 = This Screen                                               │
│               F2 = Real names or DOS names in the lists                      │
│               F5 = Set MASK to default *.*                                   │
└────────────────────────── Press Any Key To Return ───────────────────────────┘
)grid";

// Holds one colour letter for each cell of kText, row for row and column for column, so moving a
// word there means moving its letters here, or the colour stays at the old columns. In the third
// row five k cover the frame and four blanks, then eight w give Set Mask attribute 0x3F at columns
// 6-13. KEYS has y on its four letters only; its colon stays k. The box characters of kText take
// several bytes in UTF-8 and a colour letter takes one, so cells correspond by character, not by
// byte offset.
constexpr std::string_view kColors = R"grid(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkk
)grid";

}  // namespace

// The extern declaration in the header is what lets pictures.cpp link to this object: a const at
// namespace scope is otherwise private to its file, as kText, kColors and kLegend are. Built uses
// the object's address as its cache key, so FileManagerHelpPicture builds from it once and later
// calls return the same picture. No corners are given, unlike the window pictures, which set top,
// left, bottom and right. Designated initialisers must follow the order of PictureSource's
// members. Neither ZentLibrary nor ZentCfgLibrary lists this picture, so PopLibMem with FMHELP
// would end in the fatal error.
const PictureSource kFileManagerHelpSource = {
    .name = "FMHELP", .kind = PictureKind::kFullScreen, .text = kText, .colors = kColors, .legend = kLegend};

}  // namespace zent::ui
