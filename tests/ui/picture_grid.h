// Reading a screen rectangle's colours back as a grid (one letter per cell
// from a legend, '?' for an attribute the legend lacks), starting with a
// newline so that it compares with a raw string literal; and a patterned
// screen that shows what a window picture leaves untouched.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/video_memory.h"
#include "support/scripted_run.h"

namespace zent::testing {

using AttrLegend = std::vector<std::pair<char, uint8_t>>;

std::string ColorGrid(const platform::VideoMemory& video, int top, int left, int bottom, int right,
                      const AttrLegend& legend);

// Fills the screen with a pattern so that a window picture shows what it covers.
void FillScreen(ScriptedRun& run);
// The cells around a window picture's rectangle keep the pattern.
void ExpectSurroundingsUntouched(ScriptedRun& run, int top, int left, int bottom, int right);

}  // namespace zent::testing
