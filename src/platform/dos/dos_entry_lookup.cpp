#include "platform/dos/dos_entry_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

namespace zent::platform {

bool LookUpEntry(int directoryFd, const std::string& hostDir, std::string_view hostName, XattrSupport& xattrs,
                 EntryFacts& facts) {
  struct statx info {};
  // A link that leads nowhere is no entry, as a FIFO, socket or device is not.
  if (statx(directoryFd, hostName.data(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME,
            &info) != 0)
    return false;
  mode_t mode = info.stx_mode;
  if (!S_ISREG(mode) && !S_ISDIR(mode)) return false;
  AttributeSource source{hostName,    mode,    makedev(info.stx_dev_major, info.stx_dev_minor),
                         directoryFd, nullptr, &hostDir};
  facts.attr = AttributesOf(source, xattrs);
  facts.size = S_ISDIR(mode) ? 0 : static_cast<uint32_t>(std::min<uint64_t>(info.stx_size, 0xFFFFFFFFu));
  facts.modified = info.stx_mtime.tv_sec;
  return true;
}

}  // namespace zent::platform
