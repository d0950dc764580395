// The two list engines over the current entry list and the window in use:
// opening (screen save, colours, mouse regions, first page), the input loop
// with its key table, mouse and first-letter search, and closing, which puts
// screen, colours, cursor and mouse state back exactly.
#pragma once

namespace zent::filelist {

// Result of the pick engine: the chosen position (>= 1), 0 for Esc, -1 for
// Left and -2 for Right (with ListArrowExit), -3 when the screen under the
// window could not be saved.
constexpr int kPickLeft = -1, kPickRight = -2, kPickNoMemory = -3;
int RunPickEngine(int start);
// The tag engine returns the number of tags when it ends (0 after Esc, or when
// the screen could not be saved).
int RunTagEngine(int start);
// Which window the engines draw in: the tag window (true, as TagFile sets
// it) or the pick window (as PickFile sets it).
void UseTagWindow(bool tag);

}  // namespace zent::filelist
