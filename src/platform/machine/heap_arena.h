// The program's heap: an arena the machine owns, so that every shortage is real.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <set>

namespace zent::platform {

// The arena's memory could not be reserved (an address-space limit, ulimit -v).
class HeapReservationError : public std::bad_alloc {
 public:
  explicit HeapReservationError(size_t bytes) : bytes_(bytes) {}
  size_t Bytes() const { return bytes_; }
  const char* what() const noexcept override { return "the heap arena could not be reserved"; }

 private:
  size_t bytes_;
};

class HeapArena {
 public:
  // Reserves `capacity` bytes of address space (the pages come when first
  // used); throws HeapReservationError when the system refuses.
  explicit HeapArena(size_t capacity);
  ~HeapArena();
  HeapArena(const HeapArena&) = delete;
  HeapArena& operator=(const HeapArena&) = delete;

  // A block of at least `size` bytes (16-byte aligned), or nullptr when no free
  // block is large enough.
  void* Allocate(size_t size);
  void Free(void* block);

  // The largest free block in bytes (MaxAvail), the free total (MemAvail), and
  // the end of the used range as an offset from the arena's start (heap top).
  size_t MaxAvail() const;
  size_t MemAvail() const;
  size_t HeapTop() const;
  size_t Capacity() const { return capacity_; }
  const std::byte* Base() const { return base_; }
  // Writable view of the same bytes (what a program image swapped back in is written to).
  std::byte* Base() { return base_; }

 private:
  void InsertFree(size_t offset, size_t size);

  size_t capacity_;
  size_t reserved_;  // bytes mapped (at least one granule)
  std::byte* base_;
  std::map<size_t, size_t> free_;  // offset -> size
  std::multiset<size_t> freeSizes_;
  std::map<size_t, size_t> used_;  // offset -> size
  size_t freeTotal_;
};

}  // namespace zent::platform
