// The tags of the current tag list, in the order in which they were made.
// Nodes live in the heap arena; each tagged entry holds its node's number
// (its place in the arena in 16-byte units, plus 1), so membership, tagging
// and untagging take constant time.
#pragma once
#include <cstdint>

namespace zent::platform {
class HeapArena;
}

namespace zent::filelist {

class EntryList;

struct TagNode {
  int32_t position;  // 1-based position of the tagged entry
  TagNode* prev;
  TagNode* next;
};

class TagList {
 public:
  TagList() = default;
  ~TagList();
  TagList(const TagList&) = delete;
  TagList& operator=(const TagList&) = delete;

  int TagCount() const { return count_; }
  bool IsTagged(const EntryList& entries, int position) const;
  // The place of a tagged position in the tagging order (1 for the first
  // tag), counted no further than `limit`: limit + 1 when it lies beyond;
  // 0 when the position is not tagged.
  int PlaceOf(const EntryList& entries, int position, int limit) const;
  // Tags an untagged position at the end, or untags a tagged one. Raises the
  // fatal error 217 "[TagItems]" when the arena cannot hold another node.
  void Toggle(platform::HeapArena& heap, EntryList& entries, int position);
  // Removes the first node and returns its position; 0 when no tag remains.
  int TakeFirst(EntryList& entries);
  // Drops every tag.
  void Clear(EntryList& entries);

 private:
  void Unlink(TagNode* node);
  uint32_t NumberOf(const TagNode* node) const;
  TagNode* NodeOf(uint32_t number) const;

  platform::HeapArena* heap_ = nullptr;
  TagNode* first_ = nullptr;
  TagNode* last_ = nullptr;
  int count_ = 0;
};

}  // namespace zent::filelist
