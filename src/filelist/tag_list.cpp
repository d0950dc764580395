/*
 * Keeps tags as a doubly linked list in tagging order, with each node placed in the heap arena. An
 * entry's tag field leads straight to its node, and the node's position leads back to the entry,
 * so both sides must change together. Toggle appends or removes, while TakeFirst consumes the list
 * from the front.
 */
#include "filelist/tag_list.h"

#include <cstddef>
#include <new>

#include "filelist/entry_list.h"
#include "platform/machine/heap_arena.h"
#include "toolkit/fatal_error.h"

namespace zent::filelist {

TagList::~TagList() {
  // Nodes go back to the arena; the entries may already be gone.
  for (TagNode* node = first_; node != nullptr;) {
    TagNode* next = node->next;
    heap_->Free(node);
    node = next;
  }
}

bool TagList::IsTagged(const EntryList& entries, int position) const {
  return position >= 1 && position <= entries.Count() && entries.At(position).tag != 0;
}

// Walks from the first tag and stops after `limit` nodes: with limit 99, the 150th tag gives 100
// without reaching its node.
int TagList::PlaceOf(const EntryList& entries, int position, int limit) const {
  if (!IsTagged(entries, position)) return 0;
  const TagNode* target = NodeOf(entries.At(position).tag);
  int place = 1;
  for (const TagNode* node = first_; node != nullptr && place <= limit; node = node->next, ++place)
    if (node == target) return place;
  return limit + 1;
}

// Arena blocks are 16-byte aligned, so 32 bits number the nodes of an arena of up to 64 GiB.
uint32_t TagList::NumberOf(const TagNode* node) const {
  // Offset 0 gives 1 and offset 32 gives 3; the added 1 leaves 0 free to mean untagged.
  auto offset = static_cast<size_t>(reinterpret_cast<const std::byte*>(node) - heap_->Base());
  return static_cast<uint32_t>(offset / 16 + 1);
}

TagNode* TagList::NodeOf(uint32_t number) const {
  return reinterpret_cast<TagNode*>(heap_->Base() + static_cast<size_t>(number - 1) * 16);
}

void TagList::Unlink(TagNode* node) {
  (node->prev != nullptr ? node->prev->next : first_) = node->next;
  (node->next != nullptr ? node->next->prev : last_) = node->prev;
  // Freed last, because the relinking above still reads the node's own links.
  heap_->Free(node);
  --count_;
}

void TagList::Toggle(platform::HeapArena& heap, EntryList& entries, int position) {
  ListEntry& entry = entries.At(position);
  if (entry.tag != 0) {
    Unlink(NodeOf(entry.tag));
    entry.tag = 0;
    return;
  }
  void* block = heap.MaxAvail() < sizeof(TagNode) ? nullptr : heap.Allocate(sizeof(TagNode));
  if (block == nullptr) toolkit::FatalError(toolkit::fatal::kInsufficientMemory, "Insufficient memory [TagItems]");
  // Must be set before NumberOf below, which measures from this arena's base; NodeOf and Unlink
  // rely on it later.
  heap_ = &heap;
  auto* node = new (block) TagNode{position, last_, nullptr};
  (last_ != nullptr ? last_->next : first_) = node;
  last_ = node;
  ++count_;
  entry.tag = NumberOf(node);
}

int TagList::TakeFirst(EntryList& entries) {
  if (first_ == nullptr) return 0;
  // Read before Unlink frees the node. A position outside the list skips the entry update, but its
  // node is still removed.
  int position = first_->position;
  if (position >= 1 && position <= entries.Count()) entries.At(position).tag = 0;
  Unlink(first_);
  return position;
}

void TagList::Clear(EntryList& entries) {
  while (first_ != nullptr) TakeFirst(entries);
}

}  // namespace zent::filelist
