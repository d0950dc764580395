// One listed entry looked up afresh for a search: whether it is still a
// regular file or a directory (a link counting as what it leads to), and
// its attributes, size and modification time. One statx asking only for
// what a search reports, and the attribute read, both relative to the open
// directory. Safe to call from several threads at once.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_attributes.h"

namespace zent::platform {

struct EntryFacts {
  uint8_t attr = 0;
  uint32_t size = 0;     // 0 for a directory; above 4 GiB - 1 as 4 GiB - 1
  int64_t modified = 0;  // seconds since the epoch
};

// What the statx of an entry told (a link followed).
struct EntryStat {
  mode_t mode = 0;
  dev_t device = 0;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

// The statx of `hostName` (followed by a zero byte) in the open directory
// `directoryFd`; false when it cannot be reached (gone, or a link that leads
// nowhere).
bool StatEntry(int directoryFd, std::string_view hostName, EntryStat& stat);

// The facts of an entry from its statx, its attributes read; false when it
// is neither a regular file nor a directory. `hostDir` is the host path of
// the open directory `directoryFd`.
bool FactsOfEntry(const EntryStat& stat, int directoryFd, const std::string& hostDir, std::string_view hostName,
                  XattrSupport& xattrs, EntryFacts& facts);

}  // namespace zent::platform
