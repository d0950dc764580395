// A hash index of record numbers keyed by names the records hold themselves:
// open addressing with linear probing over 32-bit record numbers, each hash
// computed from the record's name when needed, so an entry costs a few bytes
// and no allocation of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zent::platform {

class NameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Makes room for `count` records without growing again; keyOf(record)
  // gives the name of a record already in the index.
  template <class KeyOf>
  void Reserve(size_t count, const KeyOf& keyOf) {
    // At most three quarters full; any size, not only a power of two.
    if (count * 4 <= slots_.size() * 3) return;
    Rehash(count + count / 3 + 16, keyOf);
  }

  // The record whose name is `key`; kNone when there is none.
  template <class KeyOf>
  uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
    if (slots_.empty()) return kNone;
    for (size_t at = Home(key);; at = Next(at)) {
      uint32_t record = slots_[at];
      if (record == kNone || keyOf(record) == key) return record;
    }
  }

  // Adds a record under its name unless a record of that name is in already
  // (the earlier one stays); true when added.
  template <class KeyOf>
  bool Insert(uint32_t record, std::string_view key, const KeyOf& keyOf) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Reserve(size_ * 2 + 1, keyOf);
    for (size_t at = Home(key);; at = Next(at)) {
      uint32_t held = slots_[at];
      if (held == kNone) {
        slots_[at] = record;
        ++size_;
        return true;
      }
      if (keyOf(held) == key) return false;
    }
  }

  size_t Size() const { return size_; }

 private:
  // The first slot a key may be in: its hash scaled onto the table.
  size_t Home(std::string_view key) const {
    uint64_t hash = std::hash<std::string_view>{}(key);
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
  }
  size_t Next(size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

  template <class KeyOf>
  void Rehash(size_t capacity, const KeyOf& keyOf) {
    std::vector<uint32_t> old(capacity, kNone);
    old.swap(slots_);
    for (uint32_t record : old) {
      if (record == kNone) continue;
      size_t at = Home(keyOf(record));
      while (slots_[at] != kNone) at = Next(at);
      slots_[at] = record;
    }
  }

  std::vector<uint32_t> slots_;  // record numbers, kNone where free
  size_t size_ = 0;
};

}  // namespace zent::platform
