// DOS attributes of host entries. Read-only is the owner write bit; hidden,
// system and archive come from the user.DOSATTRIB extended attribute in its
// "0x%x" text form, which other DOS emulators on Linux read and write too
// (archive is on for files that have none); names beginning with "." are
// hidden as well.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zent::platform {

// What the host told about its extended attributes in this run: the file
// systems that refused user attributes (asked no more), and whether the
// kernel lacks getxattrat(). Safe to use from several threads at once.
class XattrSupport {
 public:
  bool Refused(dev_t device) const;
  void Refuse(dev_t device);
  bool NoXattrAt() const { return noXattrAt_.load(std::memory_order_relaxed); }
  void SetNoXattrAt() { noXattrAt_.store(true, std::memory_order_relaxed); }

 private:
  mutable std::mutex mutex_;
  std::unordered_set<dev_t> refused_;
  std::atomic<size_t> refusedCount_{0};  // read without the lock: none refused is the common case
  std::atomic<bool> noXattrAt_{false};
};

// One entry whose attributes are read: its host name (followed by a zero
// byte), its mode and device, and how to reach it: `directoryFd`, when not
// -1, is the open directory holding it (the attribute is then read relative
// to it, saving a walk of the whole path); `hostPath` (or `hostDir` joined
// with the name) is the path used otherwise.
struct AttributeSource {
  std::string_view hostName;
  mode_t mode = 0;
  dev_t device = 0;
  int directoryFd = -1;
  const std::string* hostPath = nullptr;
  const std::string* hostDir = nullptr;
};

// The attribute byte of an entry. Safe to call from several threads at once.
uint8_t AttributesOf(const AttributeSource& source, XattrSupport& xattrs);

// The attribute byte of the entry `hostName` (followed by a zero byte) at
// `hostPath`, described by `info`; `directoryFd` as in AttributeSource.
uint8_t AttributesOf(const std::string& hostPath, std::string_view hostName, const struct stat& info,
                     int directoryFd = -1);

// Sets the hidden, system and archive bits of `attr` on a host entry; false
// with errno for a real failure (a file system without user attributes is no
// failure: the bits are dropped). `dropIfDefault`: with only the archive bit
// of a file asked for, removes the attribute instead of writing "0x20".
bool WriteDosAttributes(const std::string& hostPath, const struct stat& info, uint8_t attr, bool dropIfDefault);

}  // namespace zent::platform
