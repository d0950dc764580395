/*
 * Checks the bar menu, which reads its items from characters already on the screen and lets the
 * user move a highlight over them. Each test paints a row or a block, queues keys, runs BarMenu
 * until it ends, and then reads the results: choice, letter, text and key code. A help procedure
 * called at each landing records the bar's path. A one-row rectangle gives a horizontal menu and a
 * taller one a vertical menu, and the two differ in which keys move the bar and which end the
 * menu. Start item, Esc permission and side exits are settings to be made before the call.
 */
#include "ui/bar_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_grid.h"
#include "platform/machine/key_codes.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

namespace keys = platform::keys;

// Together they make the attribute 5 * 16 + 15 = 0x5F, the value looked for wherever the bar
// should be.
constexpr uint8_t kWhite = 15, kMagenta = 5;

// What the help procedure saw each time the bar landed.
struct Landing {
  int choice;
  char letter;
  std::string text;
  // Lets EXPECT_EQ compare a landing with an expected one field by field.
  bool operator==(const Landing&) const = default;
};

std::vector<Landing>& RecordLandings() {
  // Static, because the installed procedure goes on writing to the list after this function has
  // returned. There is one list for all tests, so each call empties it first.
  static std::vector<Landing> landings;
  landings.clear();
  MenuHelpProc() = [] { landings.push_back({MenuChoice(), MenuLetter(), MenuText()}); };
  return landings;
}

std::vector<char> Letters(const std::vector<Landing>& landings) {
  std::vector<char> letters;
  for (const Landing& landing : landings) letters.push_back(landing.letter);
  return letters;
}

void RunMainBar() {
  PopLibMem(ZentLibrary(), "ZNMAIN");
  BarMenu(1, 2, 76, 2, kWhite, kMagenta);
}

// Row 2's attributes as letters: k black on grey, r red on grey, M the white-on-magenta bar.
std::string BarRow(testing::ScriptedRun& run) {
  // 'i' and 'j' occur only when the bar inverts the cells instead of using its own colour.
  return testing::ColorGrid(run.video(), 2, 1, 2, 80,
                            {{'k', 0x70}, {'r', 0x74}, {'M', 0x5F}, {'i', 0x07}, {'j', 0x03}});
}

TEST(BarMenu, MainBarYieldsItsSevenItemsInOrder) {
  testing::ScriptedRun run;
  std::vector<Landing>& landings = RecordLandings();
  run.script().Key(keys::kRight).Key(keys::kRight).Key(keys::kRight).Key(keys::kRight).Key(keys::kRight);
  run.script().Key(keys::kRight).Key(keys::kEnter);
  RunMainBar();
  // Stops the test here if landings are missing, since the checks below index up to the seventh.
  ASSERT_GE(landings.size(), 7u);
  // Eight landings for seven items: one on opening, one for each of the six moves, and a last one
  // on Quit when Enter chooses it.
  EXPECT_EQ(Letters(landings), (std::vector<char>{'M', 'O', 'S', 'T', 'P', 'R', 'Q', 'Q'}));
  EXPECT_EQ(landings[0], (Landing{1, 'M', "Set\xFFMask"}));
  // The literal is split because the F of "Files" is a hex digit and would otherwise be read as
  // part of the \xFF escape.
  EXPECT_EQ(landings[2], (Landing{3, 'S',
                                  "Select\xFF"
                                  "Files"}));
  EXPECT_EQ(landings[6], (Landing{7, 'Q', "Quit"}));
  EXPECT_EQ(MenuKey(), menukey::kEnter);
  EXPECT_EQ(MenuChoice(), 7);
  EXPECT_EQ(MenuStartItem(), 7) << "the item chosen is where the bar opens next";
}

TEST(BarMenu, TheHighlightCoversAColumnEachSideWithinTheRectangle) {
  struct Case {
    int startItem;
    int right;
    const char* row;
  };
  // "Set Mask" fills columns 2 to 9, so its bar covers 1 to 10. Quit fills 72 to 75 and its bar
  // covers 71 to 76, but with the right edge at 75 the bar loses its last column.
  for (const Case& c : {
           Case{1, 76, "\nMMMMMMMMMMkkrkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkrkkkkkkkkkrkkkkkkkkkkrkkkkkkrkkkkkkkk\n"},
           Case{5, 76, "\nkkkkkrkkkkkkrkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkrkkkkkkkMMMMMMMMMkkkkrkkkkkkrkkkkkkkk\n"},
           Case{7, 76, "\nkkkkkrkkkkkkrkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkrkkkkkkkkkrkkkkkkkkkkrkkkkkMMMMMMkkkk\n"},
           // Quit ends on the rectangle's last column: the bar stops there.
           Case{7, 75, "\nkkkkkrkkkkkkrkkkkkkkkkkkkkkrkkkkkkkkkkkkkkkrkkkkkkkkkrkkkkkkkkkkrkkkkkMMMMMkkkkk\n"},
       }) {
    testing::ScriptedRun run;
    MenuStartItem() = c.startItem;
    run.script().Key(keys::kEnter);
    PopLibMem(ZentLibrary(), "ZNMAIN");
    BarMenu(1, 2, c.right, 2, kWhite, kMagenta);
    EXPECT_EQ(BarRow(run), c.row) << "start item " << c.startItem << ", right edge " << c.right;
  }
}

TEST(BarMenu, HotLettersChooseInAnyCase) {
  struct Case {
    const char* typed;
    int choice;
    char letter;
  };
  // In "xq" the x belongs to no item and is passed over, so the q still chooses Quit.
  for (const Case& c : {Case{"p", 5, 'P'}, Case{"P", 5, 'P'}, Case{"r", 6, 'R'}, Case{"xq", 7, 'Q'}}) {
    testing::ScriptedRun run;
    run.script().Type(c.typed);
    RunMainBar();
    EXPECT_EQ(MenuChoice(), c.choice) << c.typed;
    EXPECT_EQ(MenuLetter(), c.letter) << c.typed;
    // After a choice by letter the key code is the item's capital letter, not the code for Enter.
    EXPECT_EQ(MenuKey(), c.letter) << c.typed;
    EXPECT_EQ(MenuStartItem(), c.choice) << c.typed;
  }
}

TEST(BarMenu, DownOnToolsEndsTheMenuWithCode24AndTheItemHighlighted) {
  testing::ScriptedRun run;
  MenuStartItem() = 4;
  run.script().Key(keys::kDown);
  RunMainBar();
  EXPECT_EQ(MenuKey(), menukey::kDown);
  EXPECT_EQ(MenuLetter(), 'T');
  EXPECT_EQ(MenuChoice(), 4);
  EXPECT_EQ(MenuText(), "Tools");
  // Column 44 is part of Tools: the bar stays on the item after the menu ends, unlike after Esc.
  EXPECT_EQ(run.AttrAt(44, 2), 0x5F);
}

TEST(BarMenu, HorizontalSideExitsAndTheirCodes) {
  struct Case {
    platform::KeyWord key;
    int code;
  };
  for (const Case& c : {Case{keys::kUp, 5}, Case{keys::kDown, 24}, Case{keys::kPgUp, 18}, Case{keys::kPgDn, 3},
                        Case{keys::kHome, 1}, Case{keys::kEnd, 26}}) {
    testing::ScriptedRun run;
    // Starting on item 2 shows that the exit reports the item under the bar and not simply the
    // first.
    MenuStartItem() = 2;
    run.script().Key(c.key);
    RunMainBar();
    EXPECT_EQ(MenuKey(), c.code);
    EXPECT_EQ(MenuChoice(), 2) << c.code;
    EXPECT_EQ(MenuLetter(), 'O') << c.code;
  }
}

TEST(BarMenu, SideExitsSwitchedOffAreIgnored) {
  testing::ScriptedRun run;
  MenuSideExits() = false;
  run.script().Key(keys::kDown).Key(keys::kHome).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(MenuKey(), menukey::kEnter);
  EXPECT_EQ(MenuChoice(), 1);
}

TEST(BarMenu, ArrowsSpaceTabAndShiftTabMoveAndWrap) {
  testing::ScriptedRun run;
  std::vector<Landing>& landings = RecordLandings();
  // Left wraps from item 1 to 7 and Right wraps back to 1; Space and Tab go on to 2 and 3, and
  // Shift+Tab returns to 2. Esc adds no landing.
  run.script().Key(keys::kLeft).Key(keys::kRight).Key(keys::kSpace).Key(keys::kTab).Key(keys::kShiftTab);
  run.script().Key(keys::F(9)).Key(keys::kEsc);
  RunMainBar();
  // The ignored F9 lands the bar on the same item again.
  EXPECT_EQ(Letters(landings), (std::vector<char>{'M', 'Q', 'M', 'O', 'S', 'O', 'O'}));
}

TEST(BarMenu, EscRemovesTheHighlightAndClearsTheResults) {
  testing::ScriptedRun run;
  MenuStartItem() = 3;
  run.script().Key(keys::kRight).Key(keys::kEsc);
  // The picture is painted here and not through RunMainBar, so that the row can be recorded before
  // the bar touches it.
  PopLibMem(ZentLibrary(), "ZNMAIN");
  std::string painted = BarRow(run);
  BarMenu(1, 2, 76, 2, kWhite, kMagenta);
  EXPECT_EQ(BarRow(run), painted);
  EXPECT_EQ(MenuChoice(), 0);
  EXPECT_EQ(MenuLetter(), ' ');
  EXPECT_EQ(MenuText(), "");
  EXPECT_EQ(MenuKey(), menukey::kEsc);
  EXPECT_EQ(MenuStartItem(), 3) << "Esc leaves the start item alone";
}

TEST(BarMenu, EscNotAllowedIsIgnored) {
  testing::ScriptedRun run;
  MenuEscAllowed() = false;
  run.script().Key(keys::kEsc).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(MenuKey(), menukey::kEnter);
  EXPECT_EQ(MenuChoice(), 1);
}

TEST(BarMenu, StartItemIsClampedToTheItems) {
  struct Case {
    int start;
    int choice;
  };
  for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{8, 7}, Case{99, 7}}) {
    testing::ScriptedRun run;
    MenuStartItem() = c.start;
    run.script().Key(keys::kEnter);
    RunMainBar();
    EXPECT_EQ(MenuChoice(), c.choice) << c.start;
  }
}

TEST(BarMenu, JoiningBlankKeepsSetMaskOneItemWhereAnOrdinarySpaceSplitsIt) {
  testing::ScriptedRun run;
  std::vector<Landing>& landings = RecordLandings();
  // Shift+Tab wraps from item 1 to the last one, so the choice shows how many items were found: 7
  // here, and 8 once the joining blank is replaced.
  run.script().Key(keys::kShiftTab).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(landings[1], (Landing{7, 'Q', "Quit"}));

  landings.clear();
  run.script().Key(keys::kRight).Key(keys::kShiftTab).Key(keys::kShiftTab).Key(keys::kEnter);
  PopLibMem(ZentLibrary(), "ZNMAIN");
  run.video().PutChar(2, 5, ' ');
  // The first run left the start item at 7, the item it chose.
  MenuStartItem() = 1;
  BarMenu(1, 2, 76, 2, kWhite, kMagenta);
  EXPECT_EQ(landings[0], (Landing{1, 'S', "Set"}));
  // "Mask" starts with the red M and its other letters differ from it: no single mark, first letter.
  EXPECT_EQ(landings[1], (Landing{2, 'M', "Mask"}));
  // Right goes to 2, the first Shift+Tab back to 1, and the second wraps to the last item, now
  // number 8.
  EXPECT_EQ(landings[3], (Landing{8, 'Q', "Quit"}));
}

TEST(BarMenu, HotLetterIsTheOneDifferentlyColouredLetterElseTheFirst) {
  testing::ScriptedRun run;
  std::vector<Landing>& landings = RecordLandings();
  platform::VideoMemory& video = run.video();
  // Five items, each a case of its own: no mark, one marked letter, two marked letters, a first
  // letter outside ASCII, and a mark on a character that is no letter.
  video.PutText(10, 1, "  plain  oNe  tWiCe  \x84hnlich  12\xFB", 0x70);
  video.PutAttr(10, 11, 0x74);  // N
  video.PutAttr(10, 16, 0x74);  // W
  video.PutAttr(10, 18, 0x74);  // C
  video.PutAttr(10, 33, 0x74);  // the check mark (CP437 251) belongs to the item but is no letter
  run.script().Key(keys::kTab).Key(keys::kTab).Key(keys::kTab).Key(keys::kTab).Type("n");
  BarMenu(1, 10, 40, 10, kWhite, kMagenta);
  // Only "oNe" has a single marked letter and gives N; the others fall back to their first
  // character. CP437 132 becomes its capital 142 (\x8E), and "12" with the check mark gives '1'.
  // The final N is the landing made by typing "n".
  EXPECT_EQ(Letters(landings), (std::vector<char>{'P', 'N', 'T', '\x8E', '1', 'N'}));
  EXPECT_EQ(landings[4].text, "12\xFB");
  EXPECT_EQ(MenuChoice(), 2);
}

TEST(BarMenu, VerticalMenuSkipsBlankAndLineRowsAndCountsOnlyItems) {
  testing::ScriptedRun run;
  std::vector<Landing>& landings = RecordLandings();
  platform::VideoMemory& video = run.video();
  video.PutText(5, 10, " Open file  ", 0x70);
  video.PutText(6, 10, "            ", 0x70);
  video.PutText(7, 10, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", 0x70);
  video.PutText(8, 10, " Save  \xFB", 0x70);
  video.PutAttr(8, 12, 0x74);  // two marked letters: none counts
  video.PutAttr(8, 13, 0x74);
  video.PutText(9, 10, " Dos Shell  ", 0x70);
  video.PutAttr(9, 12, 0x74);
  MenuStartItem() = 1;
  // Three Downs go from item 1 through 2 and 3 and wrap to 1, and Up wraps back to 3. Rows 6 and 7
  // count for nothing, so item 3 is on row 9.
  run.script().Key(keys::kDown).Key(keys::kDown).Key(keys::kDown).Key(keys::kUp).Key(keys::kPgDn).Key(keys::kEnter);
  BarMenu(10, 5, 21, 9, kWhite, kMagenta);
  // The item's text ends at the first blank, so "Open file" is reported as "Open".
  EXPECT_EQ(landings[0], (Landing{1, 'O', "Open"}));
  EXPECT_EQ(landings[1], (Landing{2, 'S', "Save"}));
  // The marked letter inside the first word gives O, where the first letter would have given D.
  EXPECT_EQ(landings[2], (Landing{3, 'O', "Dos"}));
  EXPECT_EQ(landings[3], (Landing{1, 'O', "Open"})) << "Down wraps";
  EXPECT_EQ(landings[4], (Landing{3, 'O', "Dos"})) << "Up wraps";
  EXPECT_EQ(landings[5].choice, 3) << "PgDn is ignored in a vertical menu";
  EXPECT_EQ(MenuKey(), menukey::kEnter);
  // The bar covers the whole row of the rectangle.
  EXPECT_EQ(testing::ColorGrid(video, 9, 9, 9, 22, {{'k', 0x70}, {'r', 0x74}, {'M', 0x5F}, {'.', 0x07}}),
            "\n.MMMMMMMMMMMM.\n");
}

TEST(BarMenu, VerticalHotLetterMarkedByColourAndSideExits) {
  struct Case {
    platform::KeyWord key;
    int code;
    int choice;
  };
  // In a vertical menu Left and Right are the side exits, with codes 19 and 4. 'o' finds item 2 by
  // its marked letter, and 'e' finds item 1 by its first letter, as "Exit" has no mark.
  for (const Case& c : {Case{keys::kRight, 4, 2}, Case{keys::kLeft, 19, 2}, Case{platform::KeyForChar('o'), 'O', 2},
                        Case{platform::KeyForChar('e'), 'E', 1}}) {
    testing::ScriptedRun run;
    run.video().PutText(3, 40, "Exit", 0x70);
    run.video().PutText(4, 40, "Dos     \xFB", 0x70);
    run.video().PutAttr(4, 41, 0x74);
    MenuStartItem() = 2;
    run.script().Key(c.key);
    BarMenu(40, 3, 48, 4, kWhite, kMagenta);
    EXPECT_EQ(MenuKey(), c.code);
    EXPECT_EQ(MenuChoice(), c.choice) << c.code;
    EXPECT_EQ(MenuLetter(), c.choice == 2 ? 'O' : 'E') << c.code;
  }
}

TEST(BarMenu, BarColourZeroInvertsTheCellsAndRestoresThemWhenItMoves) {
  testing::ScriptedRun run;
  run.script().Key(keys::kRight).Key(keys::kEnter);
  PopLibMem(ZentLibrary(), "ZNMAIN");
  // With colour 0 each colour of a cell turns into 7 minus itself: 0x74 is red 4 on grey 7 and
  // becomes 3 on 0, which is 0x03. Item 1 reads as painted again because the bar has moved on to
  // item 2.
  BarMenu(1, 2, 76, 2, 0, 0);
  // i: black on grey inverted to grey on black; j: red on grey inverted to cyan on black.
  EXPECT_EQ(BarRow(run), "\nkkkkkrkkkkkijiiiiiiiiiiikkkrkkkkkkkkkkkkkkkrkkkkkkkkkrkkkkkkkkkkrkkkkkkrkkkkkkkk\n");
}

TEST(BarMenu, MoreThan24ItemsKeepsTheFirst24) {
  testing::ScriptedRun run;
  std::string row;
  // Makes 26 one-letter items separated by blanks, 52 columns in all, so they fit on the row.
  for (char c = 'A'; c <= 'Z'; ++c) row += std::string(1, c) + " ";
  run.video().PutText(12, 1, row, 0x70);
  run.script().Key(keys::kLeft).Key(keys::kEnter);
  BarMenu(1, 12, 80, 12, kWhite, kMagenta);
  // Left wraps from the first item to the last one kept, X, the 24th letter; Y and Z are not
  // items.
  EXPECT_EQ(MenuChoice(), 24);
  EXPECT_EQ(MenuLetter(), 'X');
}

TEST(BarMenu, ARectangleWithoutItemsIsFatalError254) {
  testing::ScriptedRun run;
  // Line and shade characters do not start an item, so nothing is found although the row is not
  // blank.
  run.video().PutText(20, 1, "  \xC4\xC4\xB3\xB0  ", 0x70);
  try {
    BarMenu(1, 20, 10, 20, kWhite, kMagenta);
    FAIL() << "BarMenu returned";
  } catch (const runtime::RunError& error) {
    EXPECT_EQ(error.Code(), 254);
  }
  EXPECT_EQ(run.Row(1).substr(0, 29), "ERROR: No menu choices found.");
}

}  // namespace
}  // namespace zent::ui
