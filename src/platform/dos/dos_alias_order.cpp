#include "platform/dos/dos_alias_order.h"

#include <algorithm>
#include <cstring>

namespace zent::platform {
namespace {

using NameOf = std::function<std::string_view(uint32_t)>;

// The alias prefix while the items are grouped by it, then 8 bytes of the
// host name from the run's depth on.
struct Key {
  uint64_t bytes;
  uint32_t item;
};

bool operator<(const Key& a, const Key& b) { return a.bytes < b.bytes; }

// Eight bytes of a name from `at` on as one number that compares as they do
// (zeros past its end, so that a shorter name comes first).
uint64_t BytesAt(std::string_view name, size_t at) {
  unsigned char bytes[8] = {};
  if (at < name.size()) std::memcpy(bytes, name.data() + at, std::min<size_t>(8, name.size() - at));
  uint64_t key = 0;
  std::memcpy(&key, bytes, sizeof key);
  return __builtin_bswap64(key);
}

void SortRun(Key* begin, Key* end, size_t depth, const NameOf& hostOf);

// Orders each run of equal keys, whose host names agree on their first `depth` bytes.
void SortTies(Key* begin, Key* end, size_t depth, const NameOf& hostOf) {
  for (Key* run = begin; run != end;) {
    Key* next = run + 1;
    while (next != end && next->bytes == run->bytes) ++next;
    // A key ending in a zero byte holds the ends of its names: they are ordered.
    if (next - run > 1 && (run->bytes & 0xFF) != 0) SortRun(run, next, depth, hostOf);
    run = next;
  }
}

// Orders a run of one prefix whose host names agree on their first `depth` bytes.
void SortRun(Key* begin, Key* end, size_t depth, const NameOf& hostOf) {
  std::string_view first = hostOf(begin->item);
  size_t common = first.size();
  for (Key* key = begin + 1; key != end && common > depth; ++key) {
    std::string_view name = hostOf(key->item);
    size_t limit = std::min(common, name.size());
    size_t at = depth;
    while (at < limit && name[at] == first[at]) ++at;
    common = at;
  }
  depth = std::max(depth, common);
  for (Key* key = begin; key != end; ++key) key->bytes = BytesAt(hostOf(key->item), depth);
  std::sort(begin, end);
  SortTies(begin, end, depth + 8, hostOf);
}

}  // namespace

std::vector<uint32_t> AliasOrder(size_t count, const NameOf& prefixOf, const NameOf& hostOf) {
  std::vector<Key> keys(count);
  for (size_t i = 0; i < count; ++i) {
    auto item = static_cast<uint32_t>(i);
    keys[i] = {BytesAt(prefixOf(item), 0), item};
  }
  std::sort(keys.begin(), keys.end());
  // Each prefix's items, then by host name.
  for (auto group = keys.begin(); group != keys.end();) {
    auto next = group + 1;
    while (next != keys.end() && next->bytes == group->bytes) ++next;
    for (auto key = group; key != next; ++key) key->bytes = BytesAt(hostOf(key->item), 0);
    std::sort(group, next);
    SortTies(&*group, &*group + (next - group), 8, hostOf);
    group = next;
  }
  std::vector<uint32_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = keys[i].item;
  return order;
}

}  // namespace zent::platform
