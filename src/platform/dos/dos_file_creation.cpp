// Files made for a purpose of their own: a private file that no link can
// redirect (the swap file), and a replacement written beside a file and put
// in place whole (ZENT.CFG).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_paths.h"

namespace zent::platform {
namespace {

constexpr mode_t kPrivateMode = 0600;

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The file a host path stands for: a link's final target, so that the link
// survives a replacement; the path itself when nothing (or a dangling link) is there.
std::string FinalTarget(const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (realpath(hostPath.c_str(), resolved) == nullptr) return hostPath;
  return resolved;
}

std::string DirectoryOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) { return hostPath.substr(hostPath.rfind('/') + 1); }

}  // namespace

uint16_t DosCreatePrivate(std::string_view path, uint8_t attr, uint16_t& handle) {
  if (IsDevicePath(path)) return doserr::kAccessDenied;
  ResolvedPath resolved;
  if (uint16_t code = ResolveNewFileName(path, resolved); code != 0) return code;
  uint16_t free = 0;
  if (!Dos().handles.FreeHandle(free)) return doserr::kTooManyOpenFiles;
  struct stat standing {};
  if (HostLstat(resolved.host, standing) == 0) {
    if (!S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode)) return doserr::kAccessDenied;
    if (HostUnlink(resolved.host) != 0) return DosErrorFromErrno(errno);
  }
  // O_EXCL with O_NOFOLLOW: a link planted since the check fails the create.
  int fd = HostOpen(resolved.host, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
  if (fd < 0) return errno == EEXIST ? doserr::kFileExists : DosErrorFromErrno(errno);
  struct stat info {};
  if (fchmod(fd, kPrivateMode) != 0 || fstat(fd, &info) != 0) {
    int error = errno;
    close(fd);
    HostUnlink(resolved.host);
    return DosErrorFromErrno(error);
  }
  if ((attr & (dosattr::kHidden | dosattr::kSystem)) != 0)
    WriteDosAttributes(resolved.host, info, attr | dosattr::kArchive, true);
  return Dos().handles.AdoptFile(fd, resolved.drive, handle);
}

uint16_t DosCreateReplacement(std::string_view path, uint16_t& handle) {
  if (IsDevicePath(path)) return doserr::kAccessDenied;
  ResolvedPath resolved;
  if (uint16_t code = ResolveNewFileName(path, resolved); code != 0) return code;
  std::string target = FinalTarget(resolved.host);
  struct stat before {};
  bool existed = HostStat(target, before) == 0;
  if (existed && (S_ISDIR(before.st_mode) || (before.st_mode & S_IWUSR) == 0)) return doserr::kAccessDenied;
  uint16_t free = 0;
  if (!Dos().handles.FreeHandle(free)) return doserr::kTooManyOpenFiles;
  std::string temporary = DirectoryOf(target) + "/." + NameOf(target) + ".XXXXXX";
  int fd = HostMakeTemporary(temporary, O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  mode_t mode = existed ? before.st_mode & 07777 : 0666 & ~CurrentUmask();
  if (fchmod(fd, mode) != 0) {
    int error = errno;
    close(fd);
    HostUnlink(temporary);
    return DosErrorFromErrno(error);
  }
  uint16_t code = Dos().handles.AdoptFile(fd, resolved.drive, handle);
  if (code != 0) {
    HostUnlink(temporary);
    return code;
  }
  HandleSlot& slot = Dos().handles.Slot(handle);
  slot.replacement = temporary;
  slot.replaces = target;
  return 0;
}

uint16_t DosCommitReplacement(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr || slot->replacement.empty()) return doserr::kInvalidHandle;
  uint16_t code = 0;
  if (fsync(slot->fd) != 0 || HostRename(slot->replacement, slot->replaces) != 0) code = DosErrorFromErrno(errno);
  else slot->replacement.clear();
  Dos().handles.Release(handle);
  return code;
}

}  // namespace zent::platform
