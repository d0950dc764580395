#include "platform/dos/dos_attributes.h"

#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_paths.h"

namespace zent::platform {
namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
constexpr uint8_t kStoredBits = dosattr::kReadOnly | dosattr::kHidden | dosattr::kSystem | dosattr::kArchive;

bool NoUserXattrs(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// A name for a host path that the path calls (the extended attribute calls
// have no *at form) take whatever its length: past PATH_MAX, the entry below
// its open directory's /proc name. `at` holds that directory open.
std::string ReachablePath(const std::string& hostPath, HostAt& at) {
  if (!SplitHostPath(hostPath, at) || at.directory.Get() < 0) return hostPath;
  return "/proc/self/fd/" + std::to_string(at.directory.Get()) + "/" + at.name;
}

// getxattrat() (Linux 6.13): the attribute of an entry of an open directory.
constexpr long kGetxattrAt = 464;
struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};

ssize_t GetStoredText(const AttributeSource& source, XattrSupport& xattrs, char* text, size_t size) {
  if (source.directoryFd >= 0 && !source.hostName.empty() && !xattrs.NoXattrAt()) {
    XattrArgs args{reinterpret_cast<uintptr_t>(text), static_cast<uint32_t>(size), 0};
    long length = syscall(kGetxattrAt, source.directoryFd, source.hostName.data(), 0, kXattrName, &args, sizeof args);
    if (length >= 0 || errno != ENOSYS) return static_cast<ssize_t>(length);
    xattrs.SetNoXattrAt();
  }
  // A path past PATH_MAX is reached through its directory (/proc/self/fd).
  HostAt at;
  if (source.hostPath != nullptr) return getxattr(ReachablePath(*source.hostPath, at).c_str(), kXattrName, text, size);
  std::string path = JoinHost(source.hostDir != nullptr ? *source.hostDir : std::string("."), source.hostName);
  return getxattr(ReachablePath(path, at).c_str(), kXattrName, text, size);
}

// The stored bits; false when the entry has none.
bool ReadStoredBits(const AttributeSource& source, XattrSupport& xattrs, uint8_t& bits) {
  if (xattrs.Refused(source.device)) return false;
  char text[64];
  ssize_t length = GetStoredText(source, xattrs, text, sizeof text - 1);
  if (length < 0) {
    if (NoUserXattrs(errno)) xattrs.Refuse(source.device);
    return false;
  }
  text[length] = 0;
  // "0x20", possibly followed by a NUL and more that other programs keep.
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 16);
  if (end == text) return false;
  bits = static_cast<uint8_t>(value);
  return true;
}

// Runs `change` with the owner write bit set for the moment, so that a
// read-only file takes the attribute also where permissions are enforced.
template <class Change>
int WithOwnerWrite(const std::string& hostPath, const struct stat& info, Change change) {
  bool lift =
      !S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) == 0 && HostChmod(hostPath, info.st_mode | S_IWUSR) == 0;
  int result = change();
  int err = errno;
  if (lift && HostChmod(hostPath, info.st_mode & 07777) != 0) {
    // Keep the first error; the mode was only widened for the moment.
  }
  errno = err;
  return result;
}

uint16_t StatPath(std::string_view path, ResolvedPath& resolved, struct stat& info) {
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0) return doserr::kPathNotFound;
  if (HostStat(resolved.host, info) != 0 && HostLstat(resolved.host, info) != 0)
    return resolved.parentFound ? DosErrorFromErrno(errno) : doserr::kPathNotFound;
  // A FIFO, socket or device is no entry.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) return doserr::kFileNotFound;
  return 0;
}

}  // namespace

bool XattrSupport::Refused(dev_t device) const {
  if (refusedCount_.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard lock(mutex_);
  return refused_.count(device) != 0;
}

void XattrSupport::Refuse(dev_t device) {
  std::lock_guard lock(mutex_);
  if (refused_.insert(device).second) refusedCount_.fetch_add(1, std::memory_order_release);
}

uint8_t AttributesOf(const AttributeSource& source, XattrSupport& xattrs) {
  bool directory = S_ISDIR(source.mode);
  uint8_t attr = directory ? dosattr::kDirectory : dosattr::kArchive;
  uint8_t stored = 0;
  if (ReadStoredBits(source, xattrs, stored))
    attr = static_cast<uint8_t>((attr & ~dosattr::kArchive) |
                                (stored & (dosattr::kHidden | dosattr::kSystem | dosattr::kArchive)));
  if ((source.mode & S_IWUSR) == 0) attr |= dosattr::kReadOnly;
  std::string_view hostName = source.hostName;
  if (hostName.size() > 1 && hostName.front() == '.' && hostName != "..") attr |= dosattr::kHidden;
  return attr;
}

uint8_t AttributesOf(const std::string& hostPath, std::string_view hostName, const struct stat& info, int directoryFd) {
  AttributeSource source{hostName, info.st_mode, info.st_dev, directoryFd, &hostPath, nullptr};
  return AttributesOf(source, Dos().xattrs);
}

bool WriteDosAttributes(const std::string& hostPath, const struct stat& info, uint8_t attr, bool dropIfDefault) {
  XattrSupport& xattrs = Dos().xattrs;
  if (xattrs.Refused(info.st_dev)) return true;
  uint8_t bits = attr & kStoredBits;
  HostAt at;
  const std::string reachable = ReachablePath(hostPath, at);
  int result = 0;
  if (dropIfDefault && !S_ISDIR(info.st_mode) && (bits & ~dosattr::kReadOnly) == dosattr::kArchive) {
    result = WithOwnerWrite(hostPath, info, [&] { return removexattr(reachable.c_str(), kXattrName); });
    if (result != 0 && errno == ENODATA) result = 0;
  } else {
    char text[16];
    int length = std::snprintf(text, sizeof text, "0x%x", bits);
    result = WithOwnerWrite(
        hostPath, info, [&] { return setxattr(reachable.c_str(), kXattrName, text, static_cast<size_t>(length), 0); });
  }
  if (result == 0) return true;
  if (NoUserXattrs(errno)) {
    xattrs.Refuse(info.st_dev);
    return true;
  }
  return false;
}

uint16_t GetFileAttr(std::string_view path, uint8_t& attr) {
  if (IsDevicePath(path)) return doserr::kFileNotFound;
  ResolvedPath resolved;
  struct stat info {};
  uint16_t code = StatPath(path, resolved, info);
  if (code != 0) return code;
  std::string hostName = resolved.host.substr(resolved.host.find_last_of('/') + 1);
  attr = AttributesOf(resolved.host, resolved.isRoot ? std::string_view() : std::string_view(hostName), info);
  return 0;
}

uint16_t SetFileAttr(std::string_view path, uint8_t attr) {
  if (attr & dosattr::kVolume) return doserr::kAccessDenied;
  ResolvedPath resolved;
  struct stat info {};
  uint16_t code = StatPath(path, resolved, info);
  if (code != 0) return code;
  bool directory = S_ISDIR(info.st_mode);
  mode_t mode = info.st_mode & 07777;
  // Read-only through the mode, files only; the mode changes last when it
  // takes the write bit away, first when it gives it back.
  mode_t wanted = mode;
  if (!directory) wanted = (attr & dosattr::kReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (wanted != mode && (wanted & S_IWUSR)) {
    if (HostChmod(resolved.host, wanted) != 0) return DosErrorFromErrno(errno);
    info.st_mode = (info.st_mode & ~mode_t{07777}) | wanted;
  }
  uint8_t stored = directory ? static_cast<uint8_t>(attr & (dosattr::kHidden | dosattr::kSystem)) : attr;
  if (!WriteDosAttributes(resolved.host, info, stored, true)) return DosErrorFromErrno(errno);
  if (wanted != mode && !(wanted & S_IWUSR) && HostChmod(resolved.host, wanted) != 0) return DosErrorFromErrno(errno);
  return 0;
}

}  // namespace zent::platform
