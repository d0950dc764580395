// The order in which a directory numbers its new aliases: by alias prefix,
// then by host name, both in byte order. Made for a million names at once:
// the sort compares 8-byte keys held beside each item rather than the
// names, and where names share a long beginning ("photo 0000001.jpeg",
// "photo 0000002.jpeg" ...) it skips what the whole run shares before
// taking the next key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zent::platform {

// Items 0..count-1 in that order; prefixOf(i) is item i's alias prefix (at
// most 8 bytes, none of them zero), hostOf(i) its host name (no zero byte;
// no two items share one). Each prefix is read before prefixOf is called
// again.
std::vector<uint32_t> AliasOrder(size_t count, const std::function<std::string_view(uint32_t)>& prefixOf,
                                 const std::function<std::string_view(uint32_t)>& hostOf);

}  // namespace zent::platform
