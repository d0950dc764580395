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
#include "platform/dos/dos_replacement.h"
#include "platform/machine/ending_signal_files.h"

namespace zent::platform {
namespace {

constexpr mode_t kPrivateMode = 0600;

std::string DirectoryOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) { return hostPath.substr(hostPath.rfind('/') + 1); }

// Makes the entry renamed into a directory last through a crash.
void SyncDirectory(const std::string& directory) {
  int fd = HostOpen(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Puts a replacement in place: over the old file, or, where none stood,
// without replacing one that appeared meanwhile.
int PutInPlace(const HandleSlot& slot) {
  if (slot.replacesExisting) return HostRename(slot.replacement, slot.replaces);
  if (renameat2(AT_FDCWD, slot.replacement.c_str(), AT_FDCWD, slot.replaces.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without no-replace renames: a link fails where a name stands.
  if (link(slot.replacement.c_str(), slot.replaces.c_str()) != 0) return -1;
  HostUnlink(slot.replacement);
  return 0;
}

}  // namespace

std::string FinalTarget(const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (realpath(hostPath.c_str(), resolved) == nullptr) return hostPath;
  return resolved;
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

uint16_t StartReplacement(const std::string& target, mode_t mode, bool replacesExisting, char drive, uint16_t& handle) {
  uint16_t free = 0;
  if (!Dos().handles.FreeHandle(free)) return doserr::kTooManyOpenFiles;
  std::string temporary = DirectoryOf(target) + "/." + NameOf(target) + ".XXXXXX";
  int fd = HostMakeTemporary(temporary, O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  // Listed before anything is written, so that an ending signal takes it along.
  int entry = RemoveHostFileAtEndingSignal(temporary);
  if (fchmod(fd, mode) != 0) {
    int error = errno;
    close(fd);
    HostUnlink(temporary);
    ForgetAtEndingSignal(entry);
    return DosErrorFromErrno(error);
  }
  uint16_t code = Dos().handles.AdoptFile(fd, drive, handle);
  if (code != 0) {
    HostUnlink(temporary);
    ForgetAtEndingSignal(entry);
    return code;
  }
  HandleSlot& slot = Dos().handles.Slot(handle);
  slot.replacement = temporary;
  slot.replaces = target;
  slot.replacesExisting = replacesExisting;
  slot.endingSignalEntry = entry;
  return 0;
}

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
  mode_t mode = existed ? before.st_mode & 07777 : 0666 & ~CurrentUmask();
  return StartReplacement(target, mode, true, resolved.drive, handle);
}

// On every way through: the old file whole until the rename, the new one whole after it.
uint16_t DosCommitReplacement(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr || slot->replacement.empty()) return doserr::kInvalidHandle;
  uint16_t code = 0;
  if ((slot->syncOnCommit && fsync(slot->fd) != 0) || PutInPlace(*slot) != 0) {
    code = errno == EEXIST ? doserr::kAccessDenied : DosErrorFromErrno(errno);
  } else {
    slot->replacement.clear();
    if (slot->syncOnCommit) SyncDirectory(DirectoryOf(slot->replaces));
  }
  Dos().handles.Release(handle);
  return code;
}

}  // namespace zent::platform
