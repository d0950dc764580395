// The swapping program runner: writes the program's memory image (the heap
// arena up to its top) to expanded memory, extended memory or a hidden swap
// file (in the user's runtime directory, see swap_file_place.h), shrinks the program's DOS memory block to its resident
// part, runs the command interpreter named by COMSPEC, then grows the block back and reads the image back. Writes
// nothing to the screen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::runner {

// Set by start-up and not changed afterwards.
struct RunnerOptions {
  bool useEms = false;           // expanded memory may hold the image
  bool useXms = false;           // extended memory may hold the image
  bool allowFloppySwap = false;  // the swap file may lie on a floppy drive
  bool hiddenSwapFile = false;   // swap file made hidden + system (6) instead of none
};

// The options of the current machine's runner.
RunnerOptions& Options();

// The runner unit's start: clears its state, links an exit procedure that
// frees any swap space still held, and looks for an XMS driver.
void InitRunnerUnit();

// Runs `command` through COMSPEC ("/C " + command; an empty command starts an
// interactive interpreter) with the program swapped out. Answers 0 when the
// child ran, -5 when no swap space could be had (nothing was run), 1 when the
// image could not be written out or the block not shrunk (the child was not
// started), else DOS's EXEC error code (2 not found, 8 no memory, ...).
// After the child, a block that cannot grow back (a child left resident)
// ends the program at once with exit code 1; an image that does not come
// back whole ends it through the fatal error report (error 100), which names
// the cause.
int16_t RunSwapped(std::string_view command, std::string_view swapFileName);

// Why the last run could not have its swap file, in words for the user that
// name the directory ("Unable to create the swap file in /run/user/1000!");
// empty when the run had its swap space, or failed before a file was tried.
const std::string& SwapFileProblem();

// Frees whatever swap space is held; does nothing when none is.
void ReleaseSwapSpace();

}  // namespace zent::runner
