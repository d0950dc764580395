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
    size_t capacity = 16;
    while (capacity * 3 < count * 4 + 4) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity, keyOf);
  }

  // The record whose name is `key`; kNone when there is none.
  template <class KeyOf>
  uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
    if (slots_.empty()) return kNone;
    size_t mask = slots_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
      uint32_t record = slots_[at];
      if (record == kNone || keyOf(record) == key) return record;
    }
  }

  // Adds a record under its name unless a record of that name is in already
  // (the earlier one stays); true when added.
  template <class KeyOf>
  bool Insert(uint32_t record, std::string_view key, const KeyOf& keyOf) {
    Reserve(size_ + 1, keyOf);
    size_t mask = slots_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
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
  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  template <class KeyOf>
  void Rehash(size_t capacity, const KeyOf& keyOf) {
    std::vector<uint32_t> old(capacity, kNone);
    old.swap(slots_);
    size_t mask = capacity - 1;
    for (uint32_t record : old) {
      if (record == kNone) continue;
      size_t at = Hash(keyOf(record)) & mask;
      while (slots_[at] != kNone) at = (at + 1) & mask;
      slots_[at] = record;
    }
  }

  std::vector<uint32_t> slots_;  // record numbers, kNone where free
  size_t size_ = 0;
};

}  // namespace zent::platform
