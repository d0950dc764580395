/*
 * Checks the stack of saved screen rectangles. A push copies the cells of a rectangle into the
 * machine's heap arena, and a pop writes the latest copy back and frees it, so pops must run in
 * the reverse order of the pushes. When the arena is too short, one form of push reports failure
 * and the other ends the program with error 217.
 */
#include "toolkit/window_stack.h"

#include <gtest/gtest.h>

#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using testing::RunOptions;
using testing::ScriptedRun;

// Fills the screen with a pattern of characters and colours.
void PaintPattern(platform::VideoMemory& video) {
  // Characters change from cell to cell and attributes from row to row (0x10 to 0x17), so cells
  // restored to a wrong place do not compare equal.
  for (int row = 1; row <= video.Rows(); ++row)
    for (int column = 1; column <= 80; ++column)
      video.Put(row, column, {static_cast<uint8_t>('A' + (row + column) % 26), static_cast<uint8_t>(row % 8 + 0x10)});
}

TEST(WindowStack, PopRestoresNestedRectanglesInReverseOrder) {
  ScriptedRun run;
  PaintPattern(run.video());
  std::vector<platform::Cell> original = run.video().Cells();

  PushWindow(10, 5, 30, 12);
  for (int row = 5; row <= 12; ++row) run.video().PutText(row, 10, std::string(21, '#'), 0x4F);
  // The second rectangle overlaps the first in columns 20 to 30 of rows 8 to 12, so its copy holds
  // '#' cells. Popping it has to bring those back, not the original pattern.
  std::vector<platform::Cell> afterFirst = run.video().Cells();
  PushWindow(20, 8, 60, 20);
  for (int row = 8; row <= 20; ++row) run.video().PutText(row, 20, std::string(41, '*'), 0x2E);
  EXPECT_EQ(WindowDepth(), 2);

  PopWindow();
  EXPECT_EQ(run.video().Cells(), afterFirst);
  PopWindow();
  EXPECT_EQ(run.video().Cells(), original);
  EXPECT_EQ(WindowDepth(), 0);
  PopWindow();  // nothing left: no change
  EXPECT_EQ(run.video().Cells(), original);
}

TEST(WindowStack, RectangleIsClippedToTheScreen) {
  ScriptedRun run;
  PaintPattern(run.video());
  std::vector<platform::Cell> original = run.video().Cells();
  PushWindow(70, 20, 83, 26);  // a shadow area past the screen's edges
  // The whole screen is blanked, so what reappears can only come from the saved copy, and cells
  // outside the rectangle stay blank.
  run.video().Fill({' ', 0x00});
  PopWindow();
  // Only the part on the screen is compared. Cells are stored row by row from 0, so row 20, column
  // 70 is at 19 * 80 + 69 = 1589.
  for (int row = 20; row <= 25; ++row)
    for (int column = 70; column <= 80; ++column)
      EXPECT_EQ(run.video().At(row, column), original[static_cast<size_t>((row - 1) * 80 + column - 1)]);
  EXPECT_EQ(run.video().At(1, 1).ch, ' ');  // outside the saved rectangle: not restored
}

TEST(WindowStack, CellsLiveInTheHeapArena) {
  ScriptedRun run;
  size_t before = run.machine().Heap().MemAvail();
  PushWindow(1, 1, 80, 25);
  // The arena must shrink by at least the cells themselves; a push may use a little more, but the
  // pop has to return all of it.
  EXPECT_LE(run.machine().Heap().MemAvail(), before - 80 * 25 * sizeof(platform::Cell));
  PopWindow();
  EXPECT_EQ(run.machine().Heap().MemAvail(), before);
}

TEST(WindowStack, ShortArenaFailsTryPushAndMakesPushWindowFatal) {
  RunOptions options;
  options.heapBytes = 2048;  // less than one saved screen (4000 bytes)
  ScriptedRun run(options);
  run.video().PutText(5, 1, "kept", 0x07);

  // A failed try leaves no entry on the stack, so there is nothing to pop for it.
  EXPECT_FALSE(TryPushWindow(1, 1, 80, 25));
  EXPECT_EQ(WindowDepth(), 0);
  EXPECT_TRUE(TryPushWindow(1, 1, 10, 10));  // a small one still fits
  PopWindow();

  try {
    PushWindow(1, 1, 80, 25);
    FAIL() << "PushWindow did not fail";
  } catch (const runtime::RunError& e) {
    EXPECT_EQ(e.Code(), 217);
  }
  EXPECT_EQ(run.Row(1).substr(0, 32), "Insufficient Memory [PushWindow]");
  EXPECT_EQ(run.Row(2).substr(0, 32), "Error #217 - Insufficient memory");
  EXPECT_EQ(run.script().Bells(), 1);
  // The fatal push adds no entry either.
  EXPECT_EQ(WindowDepth(), 0);
}

}  // namespace
}  // namespace zent::toolkit
