#include "platform/machine/heap_arena.h"

#include <sys/mman.h>

#include <iterator>
#include <utility>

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

// The blocks' tree nodes are moved between the maps rather than freed and
// made again, so that taking or giving back a block allocates at most once.
void* HeapArena::Allocate(size_t size) {
  size_t need = RoundUp(size == 0 ? 1 : size);
  if (freeSizes_.empty() || *freeSizes_.rbegin() < need) return nullptr;
  // First fit in address order keeps the used range low, as a DOS heap does.
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < need) continue;
    size_t offset = it->first;
    size_t rest = it->second - need;
    freeTotal_ -= need;
    auto sizeNode = freeSizes_.extract(freeSizes_.find(it->second));
    if (rest == 0) {
      used_.insert(free_.extract(it));
      return base_ + offset;
    }
    // The rest stays free where the block was, after the part handed out.
    auto node = free_.extract(it++);
    node.key() = offset + need;
    node.mapped() = rest;
    free_.insert(it, std::move(node));
    sizeNode.value() = rest;
    freeSizes_.insert(std::move(sizeNode));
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
  auto node = used_.extract(used);
  size_t size = node.mapped();
  freeTotal_ += size;
  // Coalesce with the neighbours: the free block just after joins this one,
  // and this one joins the free block just before.
  auto next = free_.lower_bound(offset);
  if (next != free_.end() && next->first == offset + size) {
    size += next->second;
    freeSizes_.erase(freeSizes_.find(next->second));
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == offset) {
      auto sizeNode = freeSizes_.extract(freeSizes_.find(prev->second));
      prev->second += size;
      sizeNode.value() = prev->second;
      freeSizes_.insert(std::move(sizeNode));
      return;
    }
  }
  node.mapped() = size;
  free_.insert(next, std::move(node));
  freeSizes_.insert(size);
}

size_t HeapArena::MaxAvail() const { return freeSizes_.empty() ? 0 : *freeSizes_.rbegin(); }
size_t HeapArena::MemAvail() const { return freeTotal_; }

size_t HeapArena::HeapTop() const {
  if (used_.empty()) return 0;
  auto last = std::prev(used_.end());
  return last->first + last->second;
}

}  // namespace zent::platform
