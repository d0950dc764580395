/*
 * Exercises the three kinds of memory a DOS program can ask for: its own conventional block,
 * expanded memory (EMS) and extended memory (XMS). The calls take no machine argument, so each
 * test first creates a ScriptedRun, whose options decide whether EMS and XMS are present. Sizes
 * and handles come back through reference parameters; the block and EMS calls return a status
 * code, while the XMS calls return success and can store an error code through a pointer. The
 * tests check the limits, the exact error codes and that stored bytes survive remapping and moves.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/memory/dos_memory.h"
#include "platform/memory/expanded_memory.h"
#include "platform/memory/extended_memory.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

using testing::RunOptions;
using testing::ScriptedRun;

// Segment numbers count 16-byte paragraphs, so their difference is already the block's size in
// paragraphs.
constexpr uint16_t kFullBlock = kConventionalTop - kProgramSegment;
// In paragraphs: 656 * 16 = 10496 bytes.
constexpr uint16_t kResident = 656;

// A byte pattern that differs from page to page and from byte to byte.
uint8_t Pattern(size_t page, size_t at) { return static_cast<uint8_t>(page * 37 + at * 7 + (at >> 8)); }

TEST(DosMemoryBlock, ShrinksAndGrowsBackWithinWhatIsFree) {
  ScriptedRun run;
  EXPECT_EQ(ProgramBlockParagraphs(), kFullBlock);
  EXPECT_EQ(FreeParagraphsAbove(), 0);

  EXPECT_EQ(ResizeBlock(kResident), doserr::kOk);
  EXPECT_EQ(ProgramBlockParagraphs(), kResident);
  EXPECT_EQ(FreeParagraphsAbove(), kFullBlock - kResident);

  uint16_t largest = 0;
  // One paragraph more than exists. The refusal reports the largest size possible, which counts
  // the block's own paragraphs as well as the free ones above, and leaves the block at its present
  // size.
  EXPECT_EQ(ResizeBlock(kFullBlock + 1, largest), doserr::kNotEnoughMemory);
  EXPECT_EQ(largest, kFullBlock);
  EXPECT_EQ(ProgramBlockParagraphs(), kResident);

  EXPECT_EQ(ResizeBlock(kFullBlock), doserr::kOk);
  EXPECT_EQ(FreeParagraphsAbove(), 0);
}

TEST(DosMemoryBlock, AResidentProgramAboveTheBlockStopsItGrowing) {
  ScriptedRun run;
  ASSERT_EQ(ResizeBlock(kResident), doserr::kOk);
  // The resident program sits directly above the block, so space beyond it no longer counts as
  // free for growing.
  PlaceResidentProgram(100);
  EXPECT_EQ(FreeParagraphsAbove(), 0);
  uint16_t largest = 0;
  EXPECT_EQ(ResizeBlock(kFullBlock, largest), doserr::kNotEnoughMemory);
  // With nothing free above, the largest possible size is the one the block has now.
  EXPECT_EQ(largest, kResident);
  EXPECT_EQ(ProgramBlockParagraphs(), kResident);
  EXPECT_EQ(ResizeBlock(kResident - 16), doserr::kOk);  // shrinking still works
  EXPECT_EQ(FreeParagraphsAbove(), 16);
}

TEST(ExpandedMemory, CapacityAndAllocationLimits) {
  ScriptedRun run;  // 16 MiB by default
  ASSERT_TRUE(EmsPresent());
  uint16_t segment = 0, freePages = 0, totalPages = 0, handle = 0, other = 0;
  EXPECT_EQ(EmsGetPageFrame(segment), emserr::kOk);
  EXPECT_EQ(segment, kEmsPageFrameSegment);
  EXPECT_EQ(EmsGetPageCounts(freePages, totalPages), emserr::kOk);
  // 16 MiB in pages of 16 KiB gives 1024.
  EXPECT_EQ(totalPages, 1024);
  EXPECT_EQ(freePages, 1024);

  EXPECT_EQ(EmsAllocatePages(1000, handle), emserr::kOk);
  EXPECT_EQ(EmsGetPageCounts(freePages, totalPages), emserr::kOk);
  EXPECT_EQ(freePages, 24);
  // With 24 of 1024 pages free, 25 fails for lack of free pages, while 1025 could never fit and
  // gets its own code.
  EXPECT_EQ(EmsAllocatePages(25, other), emserr::kMoreThanFree);
  EXPECT_EQ(EmsAllocatePages(1025, other), emserr::kMoreThanTotal);
  EXPECT_EQ(EmsAllocatePages(0, other), emserr::kZeroPages);
  // Takes exactly the remaining pages, which also shows that the refused requests used up none.
  EXPECT_EQ(EmsAllocatePages(24, other), emserr::kOk);
  EXPECT_NE(other, handle);

  EXPECT_EQ(EmsDeallocatePages(handle), emserr::kOk);
  EXPECT_EQ(EmsDeallocatePages(handle), emserr::kInvalidHandle);
  EXPECT_EQ(EmsGetPageCounts(freePages, totalPages), emserr::kOk);
  // The second handle still holds 24 of the 1024 pages, and the repeated release added nothing.
  EXPECT_EQ(freePages, 1000);
}

TEST(ExpandedMemory, AbsentWhenConfiguredSo) {
  ScriptedRun run(RunOptions{.ems = false});
  uint16_t segment = 0, handle = 0;
  EXPECT_FALSE(EmsPresent());
  // Any failure code will do here; the test doesn't tie itself to a particular one.
  EXPECT_NE(EmsGetPageFrame(segment), emserr::kOk);
  EXPECT_NE(EmsAllocatePages(1, handle), emserr::kOk);
}

TEST(ExpandedMemory, BytesWrittenThroughThePageFrameComeBackPageByPage) {
  ScriptedRun run;
  constexpr uint16_t kPages = 5;
  uint16_t handle = 0;
  ASSERT_EQ(EmsAllocatePages(kPages, handle), emserr::kOk);
  // Fetched once and used throughout: mapping changes which page shows in the frame, not where the
  // frame lies.
  uint8_t* frame = EmsPageFrame();
  for (uint16_t page = 0; page < kPages; ++page) {
    // Every page goes through physical page 0, so each mapping pushes out the page before, whose
    // bytes must be kept.
    ASSERT_EQ(EmsMapPage(handle, page, 0), emserr::kOk);
    for (size_t at = 0; at < kEmsPageBytes; ++at) frame[at] = Pattern(page, at);
  }
  // Read back in another order and through another physical page.
  for (uint16_t page : {3, 0, 4, 1, 2}) {
    ASSERT_EQ(EmsMapPage(handle, page, 2), emserr::kOk);
    for (size_t at = 0; at < kEmsPageBytes; ++at)
      ASSERT_EQ(frame[2 * kEmsPageBytes + at], Pattern(page, at)) << "page " << page << " byte " << at;
  }
}

TEST(ExpandedMemory, SavedPageMapIsRestored) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_EQ(EmsAllocatePages(2, handle), emserr::kOk);
  uint8_t* frame = EmsPageFrame();
  ASSERT_EQ(EmsMapPage(handle, 1, 0), emserr::kOk);
  frame[0] = 0xA1;
  // A handle holds one saved map at a time, so a second save is refused until a restore has used
  // up the first.
  ASSERT_EQ(EmsSavePageMap(handle), emserr::kOk);
  EXPECT_EQ(EmsSavePageMap(handle), emserr::kMapAlreadySaved);
  EXPECT_EQ(EmsDeallocatePages(handle), emserr::kSaveRestore);  // a saved map keeps the handle

  // Logical page 0 takes the place of page 1 in the frame, so the next write must not reach the
  // 0xA1 stored there.
  ASSERT_EQ(EmsMapPage(handle, 0, 0), emserr::kOk);
  frame[0] = 0xB0;
  ASSERT_EQ(EmsRestorePageMap(handle), emserr::kOk);
  EXPECT_EQ(frame[0], 0xA1);  // logical page 1 is back in physical page 0
  // Shown through physical page 1, one page size into the frame.
  ASSERT_EQ(EmsMapPage(handle, 0, 1), emserr::kOk);
  EXPECT_EQ(frame[kEmsPageBytes], 0xB0);  // and what was written to page 0 was kept
  // The first restore consumed the saved map, which is also why the handle can be released on the
  // next line.
  EXPECT_EQ(EmsRestorePageMap(handle), emserr::kNoSavedMap);
  EXPECT_EQ(EmsDeallocatePages(handle), emserr::kOk);
}

TEST(ExpandedMemory, MappingErrors) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_EQ(EmsAllocatePages(2, handle), emserr::kOk);
  // Two pages are numbered 0 and 1, so 2 is the first out of range; physical pages are counted
  // from 0 in the same way.
  EXPECT_EQ(EmsMapPage(handle, 2, 0), emserr::kLogicalPageRange);
  EXPECT_EQ(EmsMapPage(handle, 0, kEmsPhysicalPages), emserr::kPhysicalPageRange);
  EXPECT_EQ(EmsMapPage(handle + 1, 0, 0), emserr::kInvalidHandle);
  // 0xFFFF is exempt from the logical range check that refused page 2 above.
  EXPECT_EQ(EmsMapPage(handle, 0xFFFF, 0), emserr::kOk);  // unmapping
}

TEST(ExtendedMemory, CapacityAllocationAndFree) {
  ScriptedRun run;  // 16 MiB by default
  ASSERT_TRUE(XmsPresent());
  uint32_t largest = 0, total = 0;
  ASSERT_TRUE(XmsQueryFree(largest, total));
  // XMS sizes are in KiB: 16 MiB is 16384. With nothing allocated the largest free block equals
  // the total.
  EXPECT_EQ(total, 16384u);
  EXPECT_EQ(largest, 16384u);

  uint16_t big = 0, other = 0;
  uint8_t error = 0;
  ASSERT_TRUE(XmsAllocate(16000, big, &error));
  EXPECT_EQ(error, xmserr::kOk);
  // 16384 - 16000 leaves 384, so 385 is one KiB too many.
  EXPECT_FALSE(XmsAllocate(385, other, &error));
  EXPECT_EQ(error, xmserr::kAllAllocated);
  ASSERT_TRUE(XmsQueryFree(largest, total));
  EXPECT_EQ(total, 384u);

  EXPECT_TRUE(XmsFree(big));
  EXPECT_FALSE(XmsFree(big, &error));
  EXPECT_EQ(error, xmserr::kInvalidHandle);
  ASSERT_TRUE(XmsQueryFree(largest, total));
  EXPECT_EQ(total, 16384u);

  // Handles run out separately from memory. The big block must be freed before this, since its
  // handle would otherwise make the last allocation in the loop fail.
  std::vector<uint16_t> handles(kXmsHandles);
  for (uint16_t& handle : handles) ASSERT_TRUE(XmsAllocate(1, handle));
  EXPECT_FALSE(XmsAllocate(1, other, &error));
  EXPECT_EQ(error, xmserr::kNoHandles);
}

TEST(ExtendedMemory, AbsentDriverAnswersFailure) {
  ScriptedRun run(RunOptions{.xms = false});
  uint16_t handle = 0;
  uint8_t error = 0;
  EXPECT_FALSE(XmsPresent());
  // The error code is filled in even when no driver is present.
  EXPECT_FALSE(XmsAllocate(1, handle, &error));
  EXPECT_EQ(error, xmserr::kNotImplemented);
}

TEST(ExtendedMemory, MovesCarryRealBytesBothWays) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_TRUE(XmsAllocate(64, handle));
  std::vector<uint8_t> out(40000), back(40000, 0);
  for (size_t at = 0; at < out.size(); ++at) out[at] = Pattern(1, at);
  // Offsets and lengths of moves are in bytes, unlike the KiB of the allocation: 1024 + 40000 =
  // 41024 fits in 65536.
  ASSERT_TRUE(XmsMoveToBlock(out.data(), 40000, handle, 1024));
  ASSERT_TRUE(XmsMoveFromBlock(handle, 1024, back.data(), 40000));
  EXPECT_EQ(back, out);
  // The bytes before the moved range are untouched.
  std::vector<uint8_t> head(1024, 0xFF);
  // The buffer starts as 0xFF, so a sum of 0 means all 1024 bytes were read from the block and are
  // zero.
  ASSERT_TRUE(XmsMoveFromBlock(handle, 0, head.data(), 1024));
  EXPECT_EQ(std::accumulate(head.begin(), head.end(), 0), 0);
}

TEST(ExtendedMemory, BadMovesFailWithTheDriversCodes) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_TRUE(XmsAllocate(1, handle));
  // Larger than the longest length in the table, so the refusals are about the block and not this
  // buffer.
  std::vector<uint8_t> buffer(2048);
  struct Case {
    bool toBlock;
    uint16_t handle;
    uint32_t offset, length;
    uint8_t error;
  };
  // The block has 1024 bytes. A start past its end (1030, 2000) is an offset error; a start inside
  // with an end past it (1000 + 26 = 1026) is a length error. The direction decides whether a bad
  // handle or offset is reported as source or destination.
  const Case cases[] = {
      {true, handle, 0, 3, xmserr::kInvalidLength},  // odd
      {true, handle, 0, 1026, xmserr::kInvalidLength},
      {true, handle, 1030, 2, xmserr::kInvalidDestinationOffset},
      {true, static_cast<uint16_t>(handle + 1), 0, 2, xmserr::kInvalidDestinationHandle},
      {false, handle, 1000, 26, xmserr::kInvalidLength},
      {false, handle, 2000, 2, xmserr::kInvalidSourceOffset},
      {false, static_cast<uint16_t>(handle + 1), 0, 2, xmserr::kInvalidSourceHandle},
  };
  for (const Case& c : cases) {
    uint8_t error = 0;
    bool ok = c.toBlock ? XmsMoveToBlock(buffer.data(), c.length, c.handle, c.offset, &error)
                        : XmsMoveFromBlock(c.handle, c.offset, buffer.data(), c.length, &error);
    EXPECT_FALSE(ok) << c.offset << "+" << c.length;
    EXPECT_EQ(error, c.error) << c.offset << "+" << c.length;
  }
  // Preset to 0xFF so that kOk has to come from the call itself.
  uint8_t error = 0xFF;
  EXPECT_TRUE(XmsMoveToBlock(buffer.data(), 1024, handle, 0, &error));  // exactly the whole block
  EXPECT_EQ(error, xmserr::kOk);
}

}  // namespace
}  // namespace zent::platform
