#include "filelist/entry_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/machine/heap_arena.h"

namespace zent::filelist {

namespace {
// Chunks grow from a few entries to kChunkEntries, so that a short list takes
// little of the arena and a long one few allocations.
constexpr int kFirstChunkEntries = 16;
constexpr int kChunkEntries = 256;
constexpr int kFirstIndexCapacity = 16;
}  // namespace

void ListEntry::Assign(std::string_view newName, std::string_view newInfo) {
  nameLength = static_cast<uint8_t>(std::min(newName.size(), kNameCapacity));
  if (nameLength > 0) std::memcpy(name, newName.data(), nameLength);
  std::memset(name + nameLength, 0, kNameCapacity - nameLength);  // the sort key reads all 15 bytes
  infoLength = static_cast<uint8_t>(std::min(newInfo.size(), kInfoCapacity));
  if (infoLength > 0) std::memcpy(info, newInfo.data(), infoLength);
  tag = 0;
}

bool NameLess(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  if (order != 0) return order < 0;
  return a.size() < b.size();
}

EntryList::~EntryList() { Clear(); }

bool EntryList::GrowIndex() {
  // Double the index; when the arena cannot hold a doubled one, grow by a little.
  for (int capacity :
       {indexCapacity_ == 0 ? kFirstIndexCapacity : indexCapacity_ * 2, indexCapacity_ + kFirstIndexCapacity}) {
    void* block = heap_->Allocate(static_cast<size_t>(capacity) * sizeof(ListEntry*));
    if (block == nullptr) continue;
    auto** grown = static_cast<ListEntry**>(block);
    if (count_ > 0) std::memcpy(grown, index_, static_cast<size_t>(count_) * sizeof(ListEntry*));
    if (index_ != nullptr) heap_->Free(index_);
    index_ = grown;
    indexCapacity_ = capacity;
    return true;
  }
  return false;
}

bool EntryList::AddChunk() {
  // A short arena still takes a smaller chunk, so that the list fills it to the last entry.
  size_t room = heap_->MaxAvail();
  if (room < sizeof(Chunk) + sizeof(ListEntry)) return false;
  int wanted = lastChunk_ == nullptr ? kFirstChunkEntries : std::min(lastChunk_->capacity * 2, kChunkEntries);
  int capacity =
      static_cast<int>(std::min<size_t>(static_cast<size_t>(wanted), (room - sizeof(Chunk)) / sizeof(ListEntry)));
  void* block = heap_->Allocate(sizeof(Chunk) + static_cast<size_t>(capacity) * sizeof(ListEntry));
  if (block == nullptr) return false;
  auto* chunk = new (block) Chunk{nullptr, capacity, 0};
  if (lastChunk_ != nullptr) lastChunk_->next = chunk;
  else firstChunk_ = chunk;
  lastChunk_ = chunk;
  return true;
}

bool EntryList::Append(platform::HeapArena& heap, std::string_view name, std::string_view info) {
  if (heap_ == nullptr) heap_ = &heap;
  if (count_ == indexCapacity_ && !GrowIndex()) return false;
  if ((lastChunk_ == nullptr || lastChunk_->used == lastChunk_->capacity) && !AddChunk()) return false;
  ListEntry* entry = new (lastChunk_->Entries() + lastChunk_->used) ListEntry;
  ++lastChunk_->used;
  entry->Assign(name, info);
  index_[count_++] = entry;
  return true;
}

namespace {
// The stored name as two big-endian words of its first 15 bytes. The bytes
// past a name are zero and a name holds no zero byte, so comparing the words
// is comparing the names in byte order with a prefix first.
struct NameKey {
  uint64_t high, low;
  explicit NameKey(const ListEntry& entry) {
    static_assert(ListEntry::kNameCapacity == 15);
    std::memcpy(&high, entry.name, 8);
    std::memcpy(&low, entry.name + 7, 8);  // bytes 7..14; byte 7 decides nothing twice
    high = __builtin_bswap64(high);
    low = __builtin_bswap64(low);
  }
  bool operator<(const NameKey& other) const { return high != other.high ? high < other.high : low < other.low; }
};
}  // namespace

void EntryList::SortByName() {
  // Entries with equal names are equal in every field (a directory found by
  // both searches), so an unstable sort in place shows what the exchange sort
  // shows and needs no buffer beside the index.
  std::sort(index_, index_ + count_, [](const ListEntry* a, const ListEntry* b) { return NameKey(*a) < NameKey(*b); });
}

void EntryList::Clear() {
  if (heap_ != nullptr) {
    for (Chunk* chunk = firstChunk_; chunk != nullptr;) {
      Chunk* next = chunk->next;
      heap_->Free(chunk);
      chunk = next;
    }
    if (index_ != nullptr) heap_->Free(index_);
  }
  firstChunk_ = lastChunk_ = nullptr;
  index_ = nullptr;
  indexCapacity_ = 0;
  count_ = 0;
  heap_ = nullptr;
}

}  // namespace zent::filelist
