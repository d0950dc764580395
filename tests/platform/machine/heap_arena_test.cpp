#include "platform/machine/heap_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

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

// The arena beside a model of 16-byte granules taken first fit: after each of
// many random takes and returns, the same place, MaxAvail, MemAvail and top.
TEST(HeapArena, ManyTakesAndReturnsKeepToFirstFitAndItsTotals) {
  constexpr size_t kGranules = 64;
  HeapArena arena(kGranules * 16);
  std::vector<int> owner(kGranules, -1);  // which live block holds each granule
  struct Live {
    void* at;
    size_t first, count;
  };
  std::vector<Live> live;
  std::mt19937 random(7);
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    if (live.empty() || random() % 3 != 0) {
      size_t bytes = 1 + random() % 160;
      size_t count = (bytes + 15) / 16, first = 0;
      while (first + count <= kGranules &&
             !std::all_of(owner.begin() + first, owner.begin() + first + count, [](int o) { return o < 0; }))
        ++first;
      void* at = arena.Allocate(bytes);
      if (first + count > kGranules) {
        ASSERT_EQ(at, nullptr);
        continue;
      }
      ASSERT_EQ(at, arena.Base() + first * 16);
      std::fill(owner.begin() + first, owner.begin() + first + count, step);
      live.push_back({at, first, count});
    } else {
      size_t pick = random() % live.size();
      arena.Free(live[pick].at);
      std::fill(owner.begin() + live[pick].first, owner.begin() + live[pick].first + live[pick].count, -1);
      live.erase(live.begin() + pick);
    }
    size_t freeTotal = 0, run = 0, largest = 0, top = 0;
    for (size_t g = 0; g < kGranules; ++g) {
      bool isFree = owner[g] < 0;
      run = isFree ? run + 1 : 0;
      largest = std::max(largest, run);
      freeTotal += isFree ? 1 : 0;
      if (!isFree) top = g + 1;
    }
    ASSERT_EQ(arena.MemAvail(), freeTotal * 16);
    ASSERT_EQ(arena.MaxAvail(), largest * 16);
    ASSERT_EQ(arena.HeapTop(), top * 16);
  }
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
