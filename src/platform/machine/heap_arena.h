// The program's heap: an arena the machine owns, so that every shortage is real.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace zent::platform {

class HeapArena {
 public:
  explicit HeapArena(size_t capacity);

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
  const std::byte* Base() const { return base_.get(); }
  // Writable view of the same bytes (what a program image swapped back in is written to).
  std::byte* Base() { return base_.get(); }

 private:
  void InsertFree(size_t offset, size_t size);
  void EraseFree(std::map<size_t, size_t>::iterator it);

  size_t capacity_;
  std::unique_ptr<std::byte[]> base_;
  std::map<size_t, size_t> free_;  // offset -> size
  std::multiset<size_t> freeSizes_;
  std::map<size_t, size_t> used_;  // offset -> size
  size_t freeTotal_;
};

}  // namespace zent::platform
