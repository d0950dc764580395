#include "filelist/entry_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "filelist/entry_format.h"
#include "platform/machine/heap_arena.h"

namespace zent::filelist {

namespace {
// Chunks grow from a few entries to kChunkEntries, so that a short list takes
// little of the arena and a long one few allocations.
constexpr int kFirstChunkEntries = 16;
constexpr int kChunkEntries = 256;
constexpr int kFirstIndexCapacity = 16;
}  // namespace

void ListEntry::Assign(std::string_view newName) {
  size_t length = std::min(newName.size(), kNameCapacity);
  nameLength = static_cast<uint8_t>(length);
  if (length > 0) std::memcpy(name, newName.data(), length);
  std::memset(name + length, 0, kNameCapacity - length);  // the sort key reads all 15 bytes
  size = 0;
  date = 0;
  time = 0;
  tag = 0;
}

void ListEntry::Assign(std::string_view newName, uint32_t newSize, uint16_t newDate, uint16_t newTime) {
  Assign(newName);
  nameLength |= kHasInfo;
  size = newSize;
  date = newDate;
  time = newTime;
}

std::string ListEntry::Info() const {
  if ((nameLength & kHasInfo) == 0) return {};
  return FormatSize(size, 9).append(" ").append(FormatStamp(date, time));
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
    void* block = heap_->Allocate(static_cast<size_t>(capacity) * sizeof(uint32_t));
    if (block == nullptr) continue;
    auto* grown = static_cast<uint32_t*>(block);
    if (count_ > 0) std::memcpy(grown, index_, static_cast<size_t>(count_) * sizeof(uint32_t));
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

static_assert(alignof(ListEntry) == 4 && sizeof(ListEntry) == 28);

uint32_t EntryList::NumberOf(const ListEntry* entry) const {
  auto offset = static_cast<size_t>(reinterpret_cast<const std::byte*>(entry) - heap_->Base());
  return static_cast<uint32_t>(offset / alignof(ListEntry));
}

ListEntry* EntryList::EntryAt(uint32_t number) const {
  return reinterpret_cast<ListEntry*>(heap_->Base() + static_cast<size_t>(number) * alignof(ListEntry));
}

ListEntry* EntryList::Add(platform::HeapArena& heap) {
  if (heap_ == nullptr) heap_ = &heap;
  if (count_ == indexCapacity_ && !GrowIndex()) return nullptr;
  if ((lastChunk_ == nullptr || lastChunk_->used == lastChunk_->capacity) && !AddChunk()) return nullptr;
  ListEntry* entry = new (lastChunk_->Entries() + lastChunk_->used) ListEntry;
  ++lastChunk_->used;
  index_[count_++] = NumberOf(entry);
  return entry;
}

bool EntryList::Append(platform::HeapArena& heap, std::string_view name) {
  ListEntry* entry = Add(heap);
  if (entry != nullptr) entry->Assign(name);
  return entry != nullptr;
}

bool EntryList::Append(platform::HeapArena& heap, std::string_view name, uint32_t size, uint16_t date, uint16_t time) {
  ListEntry* entry = Add(heap);
  if (entry != nullptr) entry->Assign(name, size, date, time);
  return entry != nullptr;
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
  std::sort(index_, index_ + count_,
            [this](uint32_t a, uint32_t b) { return NameKey(*EntryAt(a)) < NameKey(*EntryAt(b)); });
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
