#include "platform/machine/heap_arena.h"

#include <gtest/gtest.h>

namespace zent::platform {
namespace {

// Three neighbouring blocks of 64 bytes and the rest of a 256-byte arena.
struct ThreeBlocks {
  HeapArena arena{256};
  void* first = arena.Allocate(64);
  void* second = arena.Allocate(64);
  void* third = arena.Allocate(64);
};

TEST(HeapArena, FreedNeighboursMergeWhicheverIsFreedFirst) {
  struct Case {
    const char* name;
    bool firstBeforeSecond;
  };
  for (Case c :
       {Case{"merge backwards into the block before", true}, Case{"merge forwards into the block after", false}}) {
    SCOPED_TRACE(c.name);
    ThreeBlocks heap;
    ASSERT_NE(heap.third, nullptr);
    heap.arena.Free(c.firstBeforeSecond ? heap.first : heap.second);
    heap.arena.Free(c.firstBeforeSecond ? heap.second : heap.first);
    EXPECT_EQ(heap.arena.MaxAvail(), 128u);
    EXPECT_EQ(heap.arena.MemAvail(), 192u);
    // The merged space holds one block as large as both, at the first one's place.
    EXPECT_EQ(heap.arena.Allocate(128), heap.first);
    EXPECT_EQ(heap.arena.MaxAvail(), 64u);
  }
}

TEST(HeapArena, FreeingTheLastUsedBlockJoinsTheSpaceOnBothSides) {
  ThreeBlocks heap;
  heap.arena.Free(heap.second);
  heap.arena.Free(heap.third);  // joins the free block before and the free rest after
  EXPECT_EQ(heap.arena.MaxAvail(), 192u);
  EXPECT_EQ(heap.arena.HeapTop(), 64u);
  heap.arena.Free(heap.first);
  EXPECT_EQ(heap.arena.MaxAvail(), 256u);
  EXPECT_EQ(heap.arena.HeapTop(), 0u);
  EXPECT_NE(heap.arena.Allocate(256), nullptr);
}

TEST(HeapArena, ShortageAndRounding) {
  HeapArena arena(100);  // rounded up to 112
  EXPECT_EQ(arena.Capacity(), 112u);
  void* a = arena.Allocate(1);  // takes 16
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(arena.MemAvail(), 96u);
  EXPECT_EQ(arena.Allocate(97), nullptr);
  EXPECT_NE(arena.Allocate(96), nullptr);
  EXPECT_EQ(arena.MaxAvail(), 0u);
  EXPECT_EQ(arena.Allocate(1), nullptr);
}

TEST(HeapArena, AReservationTheSystemRefusesSaysHowMuchWasAsked) {
  // More than any address space holds.
  constexpr size_t kTooMuch = size_t{1} << 60;
  try {
    HeapArena arena(kTooMuch);
    FAIL() << "an arena of 2^60 bytes was reserved";
  } catch (const HeapReservationError& error) {
    EXPECT_EQ(error.Bytes(), kTooMuch);
  }
  // A reservation that works costs only the pages used.
  HeapArena large(size_t{1} << 36);
  EXPECT_EQ(large.MaxAvail(), size_t{1} << 36);
  EXPECT_NE(large.Allocate(100), nullptr);
}

}  // namespace
}  // namespace zent::platform
