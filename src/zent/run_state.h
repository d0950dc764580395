// The shared values of the main program, owned by the main menu for the whole run.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace zent::app {

struct RunState {
  runtime::Text<12> mask;
  runtime::Text<12> outputName;
  int taggedCount = 0;  // wide enough for every entry a list can hold
  runtime::Text<10> taggedCountText;
  int currentIndex = 0;
  bool addBlankLines = false;
  uint8_t blankLineCount = 0;
  bool addFormFeed = false;
  runtime::Text<39> blankText;
  uint8_t helpRow = 24;
  bool quit = false;
};

RunState& Run();

// The state after a combine or print has ended or was abandoned: nothing
// tagged, no file in progress, "0" on the status line.
void ResetTagStatus();

}  // namespace zent::app
