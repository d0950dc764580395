// The entries of one directory list, kept in the program's heap arena: the
// entries themselves in chunks, and an index of entry addresses in list order
// that gives any 1-based position at once and that the sort reorders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zent::platform {
class HeapArena;
}

namespace zent::filelist {

// One entry: the stored name (a DOS name, or code 1 + "[" + name + "]" for a
// directory) and, for a file, its size-and-date text.
struct ListEntry {
  static constexpr size_t kNameCapacity = 15;
  static constexpr size_t kInfoCapacity = 27;

  uint8_t nameLength = 0;
  char name[kNameCapacity] = {};
  uint8_t infoLength = 0;
  char info[kInfoCapacity] = {};
  // The entry's node in the tag list as the tag list numbers it (see
  // TagList); 0 while the entry is not tagged. Four bytes where a pointer
  // takes eight and its alignment four more: a million entries take 12 MB less.
  uint32_t tag = 0;

  std::string_view Name() const { return {name, nameLength}; }
  std::string_view Info() const { return {info, infoLength}; }
  // Both texts are cut at their capacities; the name's unused bytes are zero.
  void Assign(std::string_view newName, std::string_view newInfo);
};

// The code that marks a directory entry; it sorts below every printable character.
constexpr char kDirectoryMarker = '\x01';

class EntryList {
 public:
  EntryList() = default;
  ~EntryList();
  EntryList(const EntryList&) = delete;
  EntryList& operator=(const EntryList&) = delete;

  // Appends an entry at the end; false (nothing added) when the arena is short.
  bool Append(platform::HeapArena& heap, std::string_view name, std::string_view info);
  int Count() const { return count_; }
  // The entry at a 1-based position (1..Count()).
  ListEntry& At(int position) { return *index_[position - 1]; }
  const ListEntry& At(int position) const { return *index_[position - 1]; }
  // Sorts in ascending byte order of the names (a prefix first); entries of
  // equal names keep no particular order.
  void SortByName();
  // Frees every entry; the list is empty afterwards.
  void Clear();

 private:
  struct Chunk {
    Chunk* next;
    int capacity;
    int used;
    ListEntry* Entries() { return reinterpret_cast<ListEntry*>(this + 1); }
  };
  bool GrowIndex();
  bool AddChunk();

  platform::HeapArena* heap_ = nullptr;
  Chunk* firstChunk_ = nullptr;
  Chunk* lastChunk_ = nullptr;
  ListEntry** index_ = nullptr;
  int indexCapacity_ = 0;
  int count_ = 0;
};

// Byte-order comparison of two stored names: unsigned bytes, a prefix first.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace zent::filelist
