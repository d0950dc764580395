// DOS attributes of host entries. Read-only is the owner write bit; hidden,
// system and archive come from the user.DOSATTRIB extended attribute in its
// "0x%x" text form, which other DOS emulators on Linux read and write too
// (archive is on for files that have none); names beginning with "." are
// hidden as well.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zent::platform {

// The attribute byte of the entry `hostName` at `hostPath`, described by
// `info`; `directoryFd`, when not -1, is the open directory holding it (the
// attribute is then read relative to it, saving a walk of the whole path).
uint8_t AttributesOf(const std::string& hostPath, std::string_view hostName, const struct stat& info,
                     int directoryFd = -1);

// Sets the hidden, system and archive bits of `attr` on a host entry; false
// with errno for a real failure (a file system without user attributes is no
// failure: the bits are dropped). `dropIfDefault`: with only the archive bit
// of a file asked for, removes the attribute instead of writing "0x20".
bool WriteDosAttributes(const std::string& hostPath, const struct stat& info, uint8_t attr, bool dropIfDefault);

}  // namespace zent::platform
