/*
 * Models the program's memory block as plain segment arithmetic, with the state held per machine.
 * The block runs from kProgramSegment up to a ceiling, which is the top of conventional memory or
 * a resident program's segment; the size queries and resizing all derive from that ceiling.
 */
#include "platform/memory/dos_memory.h"

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

namespace zent::platform {

namespace {

struct DosMemoryState {
  // A000h - 0C00h = 9400h paragraphs, so at start nothing is free above the block.
  uint16_t blockParagraphs = kConventionalTop - kProgramSegment;
  // First segment of a resident program left by a child (0: none); the block
  // cannot grow into it.
  uint16_t residentSegment = 0;
  uint16_t pendingResident = 0;
};

DosMemoryState& State() { return Unit<DosMemoryState>(); }

// First segment above the block that the block cannot take.
uint32_t Ceiling(const DosMemoryState& state) {
  return state.residentSegment != 0 ? state.residentSegment : kConventionalTop;
}

}  // namespace

uint16_t ProgramBlockParagraphs() { return State().blockParagraphs; }

uint16_t LargestBlockParagraphs() { return static_cast<uint16_t>(Ceiling(State()) - kProgramSegment); }

uint16_t FreeParagraphsAbove() {
  const DosMemoryState& state = State();
  return static_cast<uint16_t>(Ceiling(state) - kProgramSegment - state.blockParagraphs);
}

uint16_t ResizeBlock(uint16_t paragraphs, uint16_t& largest) {
  DosMemoryState& state = State();
  largest = LargestBlockParagraphs();
  if (paragraphs > largest) return doserr::kNotEnoughMemory;
  state.blockParagraphs = paragraphs;
  return doserr::kOk;
}

uint16_t ResizeBlock(uint16_t paragraphs) {
  uint16_t largest = 0;
  return ResizeBlock(paragraphs, largest);
}

// The block must have been shrunk first, as a full block starts the resident at the top and
// returns. With a block of 1000h the resident sits at 1C00h, leaving 0 paragraphs free.
void PlaceResidentProgram(uint16_t paragraphs) {
  DosMemoryState& state = State();
  uint32_t start = static_cast<uint32_t>(kProgramSegment) + state.blockParagraphs;
  if (paragraphs == 0 || start >= kConventionalTop) return;
  state.residentSegment = static_cast<uint16_t>(start);
}

void LeaveResidentAfterNextChild(uint16_t paragraphs) { State().pendingResident = paragraphs; }

void ChildEnded() {
  DosMemoryState& state = State();
  if (state.pendingResident == 0) return;
  uint16_t paragraphs = state.pendingResident;
  // Cleared first so that only one child leaves a resident.
  state.pendingResident = 0;
  PlaceResidentProgram(paragraphs);
}

}  // namespace zent::platform
