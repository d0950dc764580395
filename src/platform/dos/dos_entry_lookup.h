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

// Looks up `hostName` (followed by a zero byte) in the open directory
// `directoryFd`, whose host path is `hostDir`; false when it is gone or is
// neither a regular file nor a directory.
bool LookUpEntry(int directoryFd, const std::string& hostDir, std::string_view hostName, XattrSupport& xattrs,
                 EntryFacts& facts);

}  // namespace zent::platform
