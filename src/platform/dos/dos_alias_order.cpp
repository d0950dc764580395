#include "platform/dos/dos_alias_order.h"

#include <algorithm>
#include <cstring>

namespace zent::platform {
namespace {

using NameOf = std::function<std::string_view(uint32_t)>;

struct Key {
  uint64_t prefix;  // the alias prefix
  uint64_t host;    // 8 bytes of the host name from the run's depth on
  uint32_t item;
};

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
    while (next != end && next->prefix == run->prefix && next->host == run->host) ++next;
    // A key ending in a zero byte holds the ends of its names: they are ordered.
    if (next - run > 1 && (run->host & 0xFF) != 0) SortRun(run, next, depth, hostOf);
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
  for (Key* key = begin; key != end; ++key) key->host = BytesAt(hostOf(key->item), depth);
  std::sort(begin, end, [](const Key& a, const Key& b) { return a.host < b.host; });
  SortTies(begin, end, depth + 8, hostOf);
}

}  // namespace

std::vector<uint32_t> AliasOrder(size_t count, const NameOf& prefixOf, const NameOf& hostOf) {
  std::vector<Key> keys(count);
  for (size_t i = 0; i < count; ++i) {
    auto item = static_cast<uint32_t>(i);
    keys[i] = {BytesAt(prefixOf(item), 0), BytesAt(hostOf(item), 0), item};
  }
  std::sort(keys.begin(), keys.end(),
            [](const Key& a, const Key& b) { return a.prefix != b.prefix ? a.prefix < b.prefix : a.host < b.host; });
  SortTies(keys.data(), keys.data() + keys.size(), 8, hostOf);
  std::vector<uint32_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = keys[i].item;
  return order;
}

}  // namespace zent::platform
