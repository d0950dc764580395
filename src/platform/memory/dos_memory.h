// The program's DOS memory block in conventional memory, in paragraphs of
// 16 bytes. The program is loaded at kProgramSegment (its PSP) and, as DOS
// does for a program that asks for all memory, owns everything from there to
// the top of conventional memory at start; a child gets only what lies free
// above the block, so a program must shrink its block before EXEC (DosExec
// answers 8 otherwise) and grow it back afterwards.
#pragma once
#include <cstdint>

namespace zent::platform {

// Segment of the program's PSP, where its block starts.
constexpr uint16_t kProgramSegment = 0x0C00;
// First segment above conventional memory (640 KiB).
constexpr uint16_t kConventionalTop = 0xA000;

// Size of the program's block in paragraphs (what its memory control block says).
uint16_t ProgramBlockParagraphs();

// DOS function 4Ah on the program's block: 0, or 8 (not enough memory) when
// growing beyond what lies free above it; the block is then unchanged and
// `largest` says how many paragraphs it could have.
uint16_t ResizeBlock(uint16_t paragraphs, uint16_t& largest);
uint16_t ResizeBlock(uint16_t paragraphs);

// The largest size the block may grow to now.
uint16_t LargestBlockParagraphs();

// Free paragraphs directly above the block: the memory a child would get.
uint16_t FreeParagraphsAbove();

// --- Test hooks: a child that ends but leaves a resident program behind ---
// Places a resident program of `paragraphs` right above the block's current
// end, as if a child had just stayed resident there.
void PlaceResidentProgram(uint16_t paragraphs);
// Makes the next child run by DosExec leave such a program when it ends.
void LeaveResidentAfterNextChild(uint16_t paragraphs);

// Called by DosExec when a child has ended.
void ChildEnded();

}  // namespace zent::platform
