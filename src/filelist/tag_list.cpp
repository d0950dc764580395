#include "filelist/tag_list.h"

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
  return position >= 1 && position <= entries.Count() && entries.At(position).tag != nullptr;
}

void TagList::Unlink(TagNode* node) {
  (node->prev != nullptr ? node->prev->next : first_) = node->next;
  (node->next != nullptr ? node->next->prev : last_) = node->prev;
  heap_->Free(node);
  --count_;
}

void TagList::Toggle(platform::HeapArena& heap, EntryList& entries, int position) {
  ListEntry& entry = entries.At(position);
  if (entry.tag != nullptr) {
    Unlink(entry.tag);
    entry.tag = nullptr;
    return;
  }
  void* block = heap.MaxAvail() < sizeof(TagNode) ? nullptr : heap.Allocate(sizeof(TagNode));
  if (block == nullptr) toolkit::FatalError(toolkit::fatal::kInsufficientMemory, "Insufficient memory [TagItems]");
  heap_ = &heap;
  auto* node = new (block) TagNode{position, last_, nullptr};
  (last_ != nullptr ? last_->next : first_) = node;
  last_ = node;
  ++count_;
  entry.tag = node;
}

int TagList::TakeFirst(EntryList& entries) {
  if (first_ == nullptr) return 0;
  int position = first_->position;
  if (position >= 1 && position <= entries.Count()) entries.At(position).tag = nullptr;
  Unlink(first_);
  return position;
}

void TagList::Clear(EntryList& entries) {
  while (first_ != nullptr) TakeFirst(entries);
}

}  // namespace zent::filelist
