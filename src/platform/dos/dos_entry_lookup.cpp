/*
 * Looks an entry up in two steps: StatEntry asks the host once, and FactsOfEntry turns that answer
 * into what a search reports.
 */
#include "platform/dos/dos_entry_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

namespace zent::platform {

bool StatEntry(int directoryFd, std::string_view hostName, EntryStat& stat) {
  struct statx info {};
  // Without AT_SYMLINK_NOFOLLOW the call follows links; it reads the name up to its zero byte,
  // ignoring the view's length.
  if (statx(directoryFd, hostName.data(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME,
            &info) != 0)
    return false;
  stat.mode = info.stx_mode;
  stat.device = makedev(info.stx_dev_major, info.stx_dev_minor);
  stat.size = info.stx_size;
  stat.modified = info.stx_mtime.tv_sec;
  return true;
}

bool FactsOfEntry(const EntryStat& stat, int directoryFd, const std::string& hostDir, std::string_view hostName,
                  XattrSupport& xattrs, EntryFacts& facts) {
  // A FIFO, socket or device is no entry.
  if (!S_ISREG(stat.mode) && !S_ISDIR(stat.mode)) return false;
  AttributeSource source{hostName, stat.mode, stat.device, directoryFd, nullptr, &hostDir};
  facts.attr = AttributesOf(source, xattrs);
  // Capped before narrowing: a plain cast would show a 5 GiB file as 1 GiB.
  facts.size = S_ISDIR(stat.mode) ? 0 : static_cast<uint32_t>(std::min<uint64_t>(stat.size, 0xFFFFFFFFu));
  facts.modified = stat.modified;
  return true;
}

}  // namespace zent::platform
