// The entries of one directory list, kept in the program's heap arena: the
// entries themselves in chunks, and an index of entry places in list order
// that gives any 1-based position at once and that the sort reorders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::platform {
class HeapArena;
}

namespace zent::filelist {

// One entry: the stored name (a DOS name, or code 1 + "[" + name + "]" for a
// directory) and, for a file, its size and DOS date and time, held as
// numbers and made into the size-and-date text when it is drawn: 28 bytes,
// where the text would take 27 of its own.
struct ListEntry {
  static constexpr size_t kNameCapacity = 15;

  uint8_t nameLength = 0;  // with kHasInfo for a file's entry
  char name[kNameCapacity] = {};
  uint32_t size = 0;
  uint16_t date = 0;  // DOS packed date and time
  uint16_t time = 0;
  // The entry's node in the tag list as the tag list numbers it (see
  // TagList); 0 while the entry is not tagged. Four bytes where a pointer
  // takes eight and its alignment four more: a million entries take 12 MB less.
  uint32_t tag = 0;

  std::string_view Name() const { return {name, static_cast<size_t>(nameLength & kLengthBits)}; }
  // The size-and-date text of a file ("     1234 03-04-00 00:15a"); empty
  // for a directory.
  std::string Info() const;
  // A directory's entry (no size and date) or a file's. The name is cut at
  // its capacity; its unused bytes are zero.
  void Assign(std::string_view newName);
  void Assign(std::string_view newName, uint32_t newSize, uint16_t newDate, uint16_t newTime);

 private:
  static constexpr uint8_t kHasInfo = 0x80;
  static constexpr uint8_t kLengthBits = 0x7F;
};

// The code that marks a directory entry; it sorts below every printable character.
constexpr char kDirectoryMarker = '\x01';

class EntryList {
 public:
  EntryList() = default;
  ~EntryList();
  EntryList(const EntryList&) = delete;
  EntryList& operator=(const EntryList&) = delete;

  // Appends an entry at the end, a directory's (name only) or a file's;
  // false (nothing added) when the arena is short.
  bool Append(platform::HeapArena& heap, std::string_view name);
  bool Append(platform::HeapArena& heap, std::string_view name, uint32_t size, uint16_t date, uint16_t time);
  int Count() const { return count_; }
  // The entry at a 1-based position (1..Count()).
  ListEntry& At(int position) { return *EntryAt(index_[position - 1]); }
  const ListEntry& At(int position) const { return *EntryAt(index_[position - 1]); }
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
  // A new entry at the end; nullptr when the arena is short.
  ListEntry* Add(platform::HeapArena& heap);
  // The index numbers an entry by its place in the arena in 4-byte units:
  // 32 bits where a pointer takes 64, for an arena of up to 16 GiB.
  uint32_t NumberOf(const ListEntry* entry) const;
  ListEntry* EntryAt(uint32_t number) const;

  platform::HeapArena* heap_ = nullptr;
  Chunk* firstChunk_ = nullptr;
  Chunk* lastChunk_ = nullptr;
  uint32_t* index_ = nullptr;
  int indexCapacity_ = 0;
  int count_ = 0;
};

// Byte-order comparison of two stored names: unsigned bytes, a prefix first.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace zent::filelist
