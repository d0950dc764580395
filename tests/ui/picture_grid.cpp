/*
 * Reads colours back as letters and checks the border around a window picture. The border check
 * relies on the screen having been filled by FillScreen before the picture was painted, since it
 * compares with that same cell.
 */
#include "picture_grid.h"

#include <gtest/gtest.h>

namespace zent::testing {

std::string ColorGrid(const platform::VideoMemory& video, int top, int left, int bottom, int right,
                      const AttrLegend& legend) {
  std::string grid = "\n";
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      char letter = '?';
      // The search does not stop at a match, so the last legend entry with the attribute wins.
      for (const auto& [l, attr] : legend)
        if (attr == video.At(row, column).attr) letter = l;
      grid += letter;
    }
    grid += "\n";
  }
  return grid;
}

void FillScreen(ScriptedRun& run) { run.video().Fill(platform::Cell{'x', 0x07}); }

void ExpectSurroundingsUntouched(ScriptedRun& run, int top, int left, int bottom, int right) {
  for (int row = top - 1; row <= bottom + 1; ++row)
    for (int column = left - 1; column <= right + 1; ++column) {
      bool inside = row >= top && row <= bottom && column >= left && column <= right;
      // The ring is clipped to the 25 by 80 screen: a window over columns 1 to 80 has just the
      // rows above and below it checked.
      if (inside || row < 1 || row > 25 || column < 1 || column > 80) continue;
      EXPECT_EQ(run.video().At(row, column), (platform::Cell{'x', 0x07})) << "row " << row << " column " << column;
    }
}

}  // namespace zent::testing
