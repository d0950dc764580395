// Rename, delete, make and remove directory, with the DOS rules kept even
// when the program runs as root: a read-only file is not deleted, a rename
// never replaces what exists, the current directory is not removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"

namespace zent::platform {
namespace {

// Resolves a path to something that must exist: 2 or 3 when it does not.
uint16_t ResolveExisting(std::string_view path, ResolvedPath& resolved, struct stat& info, uint16_t missing) {
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0) return doserr::kPathNotFound;
  if (HostLstat(resolved.host, info) != 0)
    return resolved.parentFound && errno == ENOENT ? missing : doserr::kPathNotFound;
  // A FIFO, socket or device is no entry: nothing here reaches it.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode)) return missing;
  return 0;
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

uint16_t DosDelete(std::string_view path) {
  if (IsDevicePath(path)) return doserr::kAccessDenied;
  ResolvedPath resolved;
  struct stat info {};
  uint16_t code = ResolveExisting(path, resolved, info, doserr::kFileNotFound);
  if (code != 0) return code;
  if (S_ISDIR(info.st_mode)) return doserr::kAccessDenied;
  if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return doserr::kAccessDenied;
  if (HostUnlink(resolved.host) != 0) return DosErrorFromErrno(errno);
  return 0;
}

uint16_t DosRename(std::string_view from, std::string_view to) {
  if (IsDevicePath(from) || IsDevicePath(to)) return doserr::kAccessDenied;
  if (HasWildcardName(to)) return doserr::kPathNotFound;
  // The new name must be one DOS could show as it is.
  if (!dosname::IsValid83(dosname::UpperCase(LastComponent(to)))) return doserr::kAccessDenied;
  ResolvedPath source;
  struct stat info {};
  uint16_t code = ResolveExisting(from, source, info, doserr::kFileNotFound);
  if (code != 0) return code;
  ResolvedPath target;
  code = Resolve(to, target);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0 || !target.parentFound) return doserr::kPathNotFound;
  if (target.drive != source.drive) return doserr::kNotSameDevice;
  if (source.isRoot || target.isRoot) return doserr::kAccessDenied;
  struct stat existing {};
  if (HostLstat(target.host, existing) == 0) return doserr::kAccessDenied;
  HostAt sourceAt, targetAt;
  if (!SplitHostPath(source.host, sourceAt) || !SplitHostPath(target.host, targetAt)) return DosErrorFromErrno(errno);
  if (renameat2(sourceAt.Dir(), sourceAt.name.c_str(), targetAt.Dir(), targetAt.name.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without no-replace renames; the target was checked above.
    if (renameat(sourceAt.Dir(), sourceAt.name.c_str(), targetAt.Dir(), targetAt.name.c_str()) == 0) return 0;
  }
  return errno == EEXIST ? doserr::kAccessDenied : DosErrorFromErrno(errno);
}

uint16_t MakeDir(std::string_view path) {
  if (IsDevicePath(path)) return doserr::kAccessDenied;
  if (HasWildcardName(path)) return doserr::kPathNotFound;
  ResolvedPath resolved;
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0 || !resolved.parentFound) return doserr::kPathNotFound;
  struct stat info {};
  if (resolved.isRoot || HostLstat(resolved.host, info) == 0) return doserr::kAccessDenied;
  if (HostMkdir(resolved.host, 0777) != 0)
    return errno == ENOENT || errno == ENOTDIR ? doserr::kPathNotFound : DosErrorFromErrno(errno);
  return 0;
}

uint16_t RemoveDir(std::string_view path) {
  ResolvedPath resolved;
  struct stat info {};
  uint16_t code = ResolveExisting(path, resolved, info, doserr::kPathNotFound);
  if (code != 0) return code;
  if (!S_ISDIR(info.st_mode)) return doserr::kPathNotFound;
  // The current directory of any drive stays.
  for (const auto& entry : Dos().drives) {
    struct stat currentInfo {};
    if (fstat(entry.second.currentFd.Get(), &currentInfo) == 0 && SameEntry(currentInfo, info))
      return doserr::kCurrentDirectory;
  }
  if (resolved.isRoot) return doserr::kAccessDenied;
  if (HostRmdir(resolved.host) != 0) return DosErrorFromErrno(errno);
  return 0;
}

}  // namespace zent::platform
