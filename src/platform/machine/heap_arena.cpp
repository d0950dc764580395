#include "platform/machine/heap_arena.h"

#include <sys/mman.h>

namespace zent::platform {
namespace {
constexpr size_t kAlign = 16;
size_t RoundUp(size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// Address space only: the pages are made when first touched, so a large
// arena costs what the program uses of it.
std::byte* Reserve(size_t bytes) {
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return at == MAP_FAILED ? nullptr : static_cast<std::byte*>(at);
}

}  // namespace

HeapArena::HeapArena(size_t capacity)
    : capacity_(RoundUp(capacity)), reserved_(capacity_ ? capacity_ : kAlign), base_(nullptr), freeTotal_(0) {
  if (capacity_ < capacity) throw HeapReservationError(capacity);  // rounding wrapped around
  base_ = Reserve(reserved_);
  if (base_ == nullptr) throw HeapReservationError(capacity);
  if (capacity_ > 0) InsertFree(0, capacity_);
}

HeapArena::~HeapArena() { munmap(base_, reserved_); }

void HeapArena::InsertFree(size_t offset, size_t size) {
  free_.emplace(offset, size);
  freeSizes_.insert(size);
  freeTotal_ += size;
}

void HeapArena::EraseFree(std::map<size_t, size_t>::iterator it) {
  freeSizes_.erase(freeSizes_.find(it->second));
  freeTotal_ -= it->second;
  free_.erase(it);
}

void* HeapArena::Allocate(size_t size) {
  size_t need = RoundUp(size == 0 ? 1 : size);
  if (freeSizes_.empty() || *freeSizes_.rbegin() < need) return nullptr;
  // First fit in address order keeps the used range low, as a DOS heap does.
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < need) continue;
    size_t offset = it->first;
    size_t rest = it->second - need;
    EraseFree(it);
    if (rest > 0) InsertFree(offset + need, rest);
    used_.emplace(offset, need);
    return base_ + offset;
  }
  return nullptr;
}

void HeapArena::Free(void* block) {
  if (block == nullptr) return;
  size_t offset = static_cast<size_t>(static_cast<std::byte*>(block) - base_);
  auto used = used_.find(offset);
  if (used == used_.end()) return;
  size_t size = used->second;
  used_.erase(used);
  // Coalesce with the neighbours.
  auto next = free_.lower_bound(offset);
  if (next != free_.end() && next->first == offset + size) {
    size += next->second;
    EraseFree(next);
  }
  auto after = free_.lower_bound(offset);
  if (after != free_.begin()) {
    auto prev = std::prev(after);
    if (prev->first + prev->second == offset) {
      offset = prev->first;
      size += prev->second;
      EraseFree(prev);
    }
  }
  InsertFree(offset, size);
}

size_t HeapArena::MaxAvail() const { return freeSizes_.empty() ? 0 : *freeSizes_.rbegin(); }
size_t HeapArena::MemAvail() const { return freeTotal_; }

size_t HeapArena::HeapTop() const {
  if (used_.empty()) return 0;
  auto last = std::prev(used_.end());
  return last->first + last->second;
}

}  // namespace zent::platform
