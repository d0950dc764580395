#include "toolkit/frames.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"
#include "toolkit/console.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

struct FrameCase {
  uint8_t style;
  const char* topRow;     // the box's top row as text
  const char* middleRow;  // an interior row
  const char* bottomRow;
};

TEST(Frames, EachSetDrawsItsCharacters) {
  const FrameCase cases[] = {
      {0, "    ", "    ", "    "}, {1, "┌──┐", "│  │", "└──┘"},  {2, "╔══╗", "║  ║", "╚══╝"},
      {3, "█▀▀█", "█  █", "█▄▄█"}, {4, "╓──╖", "║  ║", "╙──╜"},  {5, "╒══╕", "│  │", "╘══╛"},
      {6, "┌──┐", "│  │", "└──┘"}, {15, "┌──┐", "│  │", "└──┘"},
  };
  for (const FrameCase& c : cases) {
    ScriptedRun run;
    run.video().Fill({'.', 0x07});
    DrawBox(10, 3, 13, 6, c.style, "", 0x1E, 0x17);
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(run.Cells(3, 10, 13), c.topRow);
    EXPECT_EQ(run.Cells(4, 10, 13), c.middleRow);
    EXPECT_EQ(run.Cells(6, 10, 13), c.bottomRow);
    EXPECT_EQ(run.Cells(3, 9, 9), ".");  // nothing outside the box
    EXPECT_EQ(run.Cells(7, 10, 10), ".");
    EXPECT_EQ(run.AttrAt(10, 3), 0x1E);
    EXPECT_EQ(run.AttrAt(11, 4), 0x17);  // interior cleared in the fill colour
  }
}

TEST(Frames, VerticalFrameCharactersOfTheLists) {
  const std::pair<uint8_t, uint8_t> cases[] = {{0, ' '}, {1, 179}, {2, 186}, {3, 219},
                                               {4, 186}, {5, 179}, {6, 255}, {7, 255}};
  for (auto [set, ch] : cases) EXPECT_EQ(VerticalFrameChar(set), ch) << int(set);
}

TEST(Frames, InteriorKeptWhenNotCleared) {
  ScriptedRun run;
  run.video().Fill({'x', 0x07});
  DrawBox(1, 1, 5, 4, 1, "", 0x07, 0x70, false);
  EXPECT_EQ(run.Cells(2, 1, 5), "│xxx│");
  EXPECT_EQ(run.AttrAt(2, 2), 0x07);
}

TEST(Frames, TitleIsCentredInTheTopEdge) {
  ScriptedRun run;
  DrawBox(15, 6, 65, 17, 1, " Combine Options", 0x1E, 0x1F);
  EXPECT_EQ(run.Cells(6, 31, 48), "─ Combine Options─");
  EXPECT_EQ(run.AttrAt(32, 6), 0x1E);
  // A title wider than the box is cut to the inner width, the corners stay.
  DrawBox(1, 10, 6, 12, 1, "Much too long", 0x07, 0x07);
  EXPECT_EQ(run.Cells(10, 1, 6), "┌Much┐");
}

TEST(Frames, ShadowRecoloursRightColumnsAndRowBelowKeepingCharacters) {
  ScriptedRun run;
  run.video().Fill({'s', 0x1F});
  DrawBox(10, 5, 20, 8, 0x81, "", 0x70, 0x70);
  // Right of the box: two columns from one row below the top to the row below the box.
  EXPECT_EQ(run.AttrAt(21, 5), 0x1F);
  for (int row = 6; row <= 9; ++row) {
    EXPECT_EQ(run.AttrAt(21, row), 0x08) << row;
    EXPECT_EQ(run.AttrAt(22, row), 0x08) << row;
    EXPECT_EQ(run.AttrAt(23, row), 0x1F) << row;
  }
  // Below the box: from two columns right of its left edge.
  EXPECT_EQ(run.AttrAt(11, 9), 0x1F);
  EXPECT_EQ(run.AttrAt(12, 9), 0x08);
  EXPECT_EQ(run.Cells(9, 12, 22), "sssssssssss");
  EXPECT_EQ(run.AttrAt(10, 10), 0x1F);
}

TEST(Frames, ShadowNextToTheRightScreenEdge) {
  struct EdgeCase {
    int right;
    int shadedColumns;  // of columns right+1, right+2 on the screen
  };
  for (EdgeCase c : {EdgeCase{78, 2}, EdgeCase{79, 1}, EdgeCase{80, 0}}) {
    ScriptedRun run;
    run.video().Fill({' ', 0x1F});
    DrawBox(c.right - 10, 20, c.right, 25, 0x81, "", 0x70, 0x70);  // bottom on the last row: no row below
    int shaded = 0;
    for (int column = c.right + 1; column <= 80; ++column) shaded += run.AttrAt(column, 22) == 0x08;
    EXPECT_EQ(shaded, c.shadedColumns) << "right edge " << c.right;
    EXPECT_EQ(run.AttrAt(c.right - 9, 25), 0x70);  // the box itself untouched
  }
}

TEST(Frames, ShadingLightensOrDarkensTheTopLeftEdges) {
  struct ShadeCase {
    uint8_t style;
    uint8_t frameAttr;
    uint8_t topLeft, topRight, bottomLeft;  // top edge, left edge / right edge, bottom edge / bottom-left corner
  };
  const ShadeCase cases[] = {
      {0x21, 0x1B, 0x19, 0x10, 0x10},  // light top-left: light blue on blue; the rest black on blue
      {0x11, 0x1B, 0x10, 0x19, 0x19},  // dark top-left
      {0x31, 0x7E, 0x7F, 0x70, 0x70},  // bit 5 wins over bit 4
      {0x21, 0x0B, 0x0B, 0x0B, 0x0B},  // no background: no shading
  };
  for (const ShadeCase& c : cases) {
    ScriptedRun run;
    DrawBox(10, 5, 20, 9, c.style, "", c.frameAttr, 0x17);
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(run.AttrAt(10, 5), c.topLeft);   // top-left corner
    EXPECT_EQ(run.AttrAt(15, 5), c.topLeft);   // top edge
    EXPECT_EQ(run.AttrAt(10, 7), c.topLeft);   // left edge
    EXPECT_EQ(run.AttrAt(20, 5), c.topRight);  // top-right corner
    EXPECT_EQ(run.AttrAt(20, 7), c.topRight);  // right edge
    EXPECT_EQ(run.AttrAt(15, 9), c.bottomLeft);
    EXPECT_EQ(run.AttrAt(10, 9), c.bottomLeft);
  }
}

TEST(Frames, ExplodingBoxTakesTimeAndEndsLikeThePlainOne) {
  ScriptedRun plain;
  DrawBox(20, 5, 60, 15, 0x04, " Title ", 0x1E, 0x17);
  EXPECT_EQ(plain.script().ElapsedMs(), 0);

  ScriptedRun exploded;
  DrawBox(20, 5, 60, 15, 0x44, " Title ", 0x1E, 0x17);
  EXPECT_GE(exploded.script().ElapsedMs(), 3 * kExplodeStepMs);
  EXPECT_EQ(exploded.script().ElapsedMs() % kExplodeStepMs, 0);
  EXPECT_EQ(exploded.video().Cells(), plain.video().Cells());
}

TEST(Frames, NoCursorShowsOverTheGrowingBoxesAndItsShapeComesBack) {
  ScriptedRun run;
  const uint16_t shape = run.video().cursorShape;
  ASSERT_TRUE(run.video().CursorVisible());
  DrawBox(20, 5, 60, 15, 0x44, " Title ", 0x1E, 0x17);
  EXPECT_GT(run.script().Presents(), 2);
  EXPECT_EQ(run.script().PresentsWithCursor(), 0);
  EXPECT_EQ(run.video().cursorShape, shape);
}

TEST(Frames, FramelessExplodingWindowBlanksTheScreen) {
  ScriptedRun run;
  run.video().Fill({'#', 0x1E});
  DrawBox(1, 1, 80, 25, 64, "", 0x00, 0x00);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run.Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(run.Attrs(row), std::string(160, '0')) << row;
  }
}

TEST(Frames, WindowRelativeModeOffsetsByTheTextWindow) {
  ScriptedRun run;
  SetTextWindow(11, 6, 50, 20);
  WindowRelativeMode() = true;
  DrawBox(1, 1, 4, 3, 1, "", 0x07, 0x07);
  WindowRelativeMode() = false;
  EXPECT_EQ(run.Cells(6, 11, 14), "┌──┐");
  EXPECT_EQ(run.Cells(8, 11, 14), "└──┘");
}

}  // namespace
}  // namespace zent::toolkit
