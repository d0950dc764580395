// The runner unit's state, shared by its files: which medium holds the swap
// space and the values of the run that holds it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runner/swap_runner.h"
#include "runtime/text.h"

namespace zent::runner {

// Paragraphs that stay allocated while a child runs: the program prefix, the
// main program's start-up block and the resident routine with its stack.
constexpr uint16_t kResidentParagraphs = 656;

// Valid between acquiring and releasing swap space; at most one medium flag
// is set, and none while no swap space is held.
struct RunnerState {
  bool usingEms = false, usingXms = false, usingFile = false;
  int32_t swapBytes = 0;           // size of the image; > 0 while swap space is held
  uint16_t memoryHandle = 0;       // the EMS handle or the XMS block handle
  uint16_t pageFrame = 0;          // segment of the EMS page frame
  uint16_t fileHandle = 0;         // DOS handle of the open swap file
  runtime::Text<79> swapFileName;  // as the caller gave it
  std::string swapFilePath;        // the file's DOS path, once placed (no length limit)
  std::string swapFileProblem;     // see SwapFileProblem
  int endingSignalEntry = -1;      // the swap file's place on the list removed at an ending signal
  bool xmsEntry = false;           // an XMS driver was found at the unit's start
};

// The current machine's runner state.
RunnerState& State();

// Takes swap space for the image on the first medium that works: EMS, XMS,
// then the swap file. False (nothing held) when none does.
bool AcquireSwapSpace(std::string_view swapFileName);

// Closes and removes the swap file, if one is held; the other media stay as
// they are. Used where the program ends at once without its exit procedures:
// the image on disk is of no use to anyone then, and holds the program's memory.
void RemoveSwapFile();

// Test seam: the free-space query used to judge the swap file's drive
// (empty: the DOS free-space query). Lives in the current machine.
using FreeSpaceQuery = std::function<uint16_t(char drive, uint64_t& bytes)>;
void SetFreeSpaceQuery(FreeSpaceQuery query);

}  // namespace zent::runner
