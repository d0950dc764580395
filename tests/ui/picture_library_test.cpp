/*
 * Tests how pictures are found by name and how they are built from text and colour grids. Lookups
 * go through a normalised eight-character key, and a failed one ends in a run error after the
 * message is on the screen. The builder is tested with small grids in which one thing at a time is
 * wrong.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/exit_chain.h"
#include "support/scripted_run.h"
#include "ui/picture.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

TEST(ScreenLibrary, HoldsEachProgramsPicturesInSortedKeyOrder) {
  EXPECT_EQ(ZentLibrary().Keys(), (std::vector<std::string>{"COPRNOTE", "OPTBOX  ", "VUEWIN  ", "ZNMAIN  "}));
  EXPECT_EQ(ZentCfgLibrary().Keys(), (std::vector<std::string>{"CFGMAIN ", "EXPDATA ", "ZNEXHLP "}));
}

TEST(ScreenLibrary, LooksNamesUpCutToEightUpperCasedAndPadded) {
  struct Case {
    const char* name;
    bool found;
  };
  // "COPRNOTE.SQZ" is found because the cut to eight characters drops the extension. "ZNMAINXY"
  // has exactly eight, so nothing is cut and it matches no key.
  for (const Case& c : {Case{"ZNMAIN", true}, Case{"znmain", true}, Case{"ZnMain  ", true}, Case{"COPRNOTE.SQZ", true},
                        Case{"ZNMAINXY", false}, Case{"", false}, Case{"CFGMAIN", false}}) {
    EXPECT_EQ(ZentLibrary().Find(c.name) != nullptr, c.found) << '"' << c.name << '"';
  }
  EXPECT_EQ(ZentCfgLibrary().Find("znexhlp"), ZentCfgLibrary().Find("ZNExHlp"));
  EXPECT_EQ(LibraryKey("ab\x84"), "AB\x8E     ");  // CP437 a-umlaut has a capital
}

TEST(ScreenLibrary, AMissingPictureIsFatalError2WithItsNameOnTheTopRow) {
  testing::ScriptedRun run;
  try {
    PopLibMem(ZentLibrary(), "NoSuch");
    // Reached only if the call comes back, which would otherwise let the test pass without an
    // error.
    FAIL() << "PopLibMem returned";
  } catch (const runtime::RunError& error) {
    EXPECT_EQ(error.Code(), 2);
  }
  // The message shows the padded key, so "NOSUCH" is followed by its two padding blanks and then
  // the separating one.
  EXPECT_EQ(run.Row(1), "ERROR: Screen NOSUCH   not found in linked screen library [PopLibMem]           ");
  EXPECT_EQ(run.Row(2).substr(0, 8), "Error #2");
}

TEST(ScreenLibrary, ZentCfgsPictureIsNotInZentsLibrary) {
  testing::ScriptedRun run;
  EXPECT_THROW(PopLibMem(ZentLibrary(), "EXPDATA"), runtime::RunError);
  EXPECT_EQ(run.Row(1).substr(0, 23), "ERROR: Screen EXPDATA  ");
}

TEST(Picture, BuildingRejectsMalformedGrids) {
  const ColorLegend legend = {{'a', 0x07}};
  auto build = [&](std::string_view text, std::string_view colors) {
    return BuildPicture(
        {.name = "T", .top = 1, .left = 1, .bottom = 2, .right = 3, .text = text, .colors = colors, .legend = legend});
  };
  // The valid case for a grid of 2 rows and 3 columns: text rows may be short, colour rows may
  // not.
  EXPECT_NO_THROW(build("\nab\n\u2592\u237D\n", "\naaa\naaa\n"));
  EXPECT_THROW(build("\nabcd\nx\n", "\naaa\naaa\n"), std::logic_error);     // text row too long
  EXPECT_THROW(build("\nab\n", "\naaa\naaa\n"), std::logic_error);          // a row missing
  EXPECT_THROW(build("\nab\nx\n", "\naaa\naa\n"), std::logic_error);        // colour row too short
  EXPECT_THROW(build("\nab\nx\n", "\naaa\naba\n"), std::logic_error);       // letter not in the legend
  EXPECT_THROW(build("\nab\n\u20AC\n", "\naaa\naaa\n"), std::logic_error);  // no CP437 code
}

TEST(Picture, ShortTextRowsArePaddedWithBlanksAndTheJoiningBlankIsCode255) {
  // Columns 10 to 14 make five cells. The text has two glyphs and the colour row all five letters,
  // so the last three cells are padding that still takes its colour from the grid.
  Picture picture = BuildPicture({.name = "T",
                                  .top = 4,
                                  .left = 10,
                                  .bottom = 4,
                                  .right = 14,
                                  .text = "\n\u2592\u237D",
                                  .colors = "\nabbbb",
                                  .legend = {{'a', 0x1E}, {'b', 0x70}}});
  // Cells are addressed by screen position, not by offset within the picture.
  EXPECT_EQ(picture.At(4, 10), (platform::Cell{177, 0x1E}));
  EXPECT_EQ(picture.At(4, 11), (platform::Cell{255, 0x70}));
  EXPECT_EQ(picture.At(4, 14), (platform::Cell{' ', 0x70}));
}

}  // namespace
}  // namespace zent::ui
