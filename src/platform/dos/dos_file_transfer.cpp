// Copies and moves of whole files: where the target lies (a file's own host
// name travels with it into a directory), the target written beside the
// file it replaces, the data copied hole for hole, and moves as host renames.
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/dos_replacement.h"

namespace zent::platform {
namespace {

// The step of a copy through the program, where the host cannot copy
// itself: small enough to stay in the processor's cache.
constexpr size_t kCopyStep = 128u << 10;
// The most one copy_file_range call is asked to do.
constexpr size_t kRangeStep = 1u << 30;
// The pieces a copy that is synced at its end hands to the disk as it goes.
constexpr off_t kWriteBackStep = off_t{8} << 20;

bool EndsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/' || (path.size() == 2 && path[1] == ':'));
}

std::string NameOf(const std::string& hostPath) { return hostPath.substr(hostPath.rfind('/') + 1); }

uint16_t CopyErrorFromErrno(int err) {
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) return doserr::kDiskFull;
  return doserr::kReadFault;
}

// Copies [offset, offset + length) of `in` to the same place of `out`: by the
// host (copy_file_range, else sendfile) while it can, else through a buffer
// of the copy's own.
class RangeCopier {
 public:
  // `writeBack`: the copy is to be synced at its end, so the disk starts
  // writing each piece as soon as it is copied instead of all at the sync.
  RangeCopier(int in, int out, bool writeBack) : in_(in), out_(out), writeBack_(writeBack) {}

  // 0, 30 (read) or 39 (the target's disk full).
  uint16_t Copy(off_t offset, off_t length) {
    if (!writeBack_) return CopyPiece(offset, length);
    for (off_t done = 0; done < length;) {
      off_t piece = std::min<off_t>(length - done, kWriteBackStep);
      if (uint16_t code = CopyPiece(offset + done, piece); code != 0) return code;
      sync_file_range(out_, offset + done, piece, SYNC_FILE_RANGE_WRITE);
      done += piece;
    }
    return 0;
  }

 private:
  uint16_t CopyPiece(off_t offset, off_t length) {
    off_t inAt = offset, outAt = offset;
    while (length > 0) {
      if (hostCopies_) {
        ssize_t done = copy_file_range(in_, &inAt, out_, &outAt, std::min<size_t>(length, kRangeStep), 0);
        if (done > 0) {
          length -= done;
          continue;
        }
        if (done == 0) return 0;  // the source ended early
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF)
          return CopyErrorFromErrno(errno);
        hostCopies_ = false;
      }
      if (kernelSends_) {
        // Across file systems the kernel still moves the pages itself.
        if (lseek(out_, outAt, SEEK_SET) != outAt) return CopyErrorFromErrno(errno);
        off_t from = inAt;
        ssize_t done = sendfile(out_, in_, &from, std::min<size_t>(length, kRangeStep));
        if (done > 0) {
          inAt += done;
          outAt += done;
          length -= done;
          continue;
        }
        if (done == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return CopyErrorFromErrno(errno);
        kernelSends_ = false;
      }
      if (!buffer_) buffer_ = std::make_unique<char[]>(kCopyStep);
      ssize_t got = pread(in_, buffer_.get(), std::min<size_t>(length, kCopyStep), inAt);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return doserr::kReadFault;
      if (got == 0) return 0;
      if (uint16_t code = WriteAll(got, outAt); code != 0) return code;
      inAt += got;
      outAt += got;
      length -= got;
    }
    return 0;
  }

 public:
  // Copies whatever follows `offset` until the source ends, through the
  // buffer (a file that grew, or one whose size tells nothing); the end reached.
  uint16_t CopyRest(off_t offset, off_t& end) {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kCopyStep);
    end = offset;
    for (;;) {
      ssize_t got = pread(in_, buffer_.get(), kCopyStep, end);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return doserr::kReadFault;
      if (got == 0) return 0;
      if (uint16_t code = WriteAll(got, end); code != 0) return code;
      end += got;
    }
  }

 private:
  uint16_t WriteAll(ssize_t count, off_t at) {
    ssize_t written = 0;
    while (written < count) {
      ssize_t put = pwrite(out_, buffer_.get() + written, static_cast<size_t>(count - written), at + written);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return put == 0 ? doserr::kDiskFull : CopyErrorFromErrno(errno);
      written += put;
    }
    return 0;
  }

  int in_, out_;
  bool writeBack_;
  bool hostCopies_ = true;
  bool kernelSends_ = true;
  std::unique_ptr<char[]> buffer_;
};

// A copy to a device (PRN, NUL): plain reads and DOS writes.
uint16_t CopyToDevice(uint16_t source, uint16_t target) {
  auto buffer = std::make_unique<char[]>(kCopyStep);
  uint64_t position = 0;
  DosSeek(source, 0, SeekFrom::kStart, position);
  for (;;) {
    uint32_t got = 0, put = 0;
    if (DosRead(source, buffer.get(), kCopyStep, got) != 0) return doserr::kReadFault;
    if (got == 0) return 0;
    if (DosWrite(target, buffer.get(), got, put) != 0 || put < got) return doserr::kDiskFull;
  }
}

}  // namespace

uint16_t ResolveTransferTarget(std::string_view source, std::string_view destination, TransferTarget& target) {
  target = TransferTarget{};
  if (IsDevicePath(destination)) {
    target.device = true;
    target.host = std::string(destination);
    target.shownName = dosname::UpperCase(LastComponent(destination));
    return 0;
  }
  ResolvedPath from;
  uint16_t code = Resolve(source, from);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied) return code;
  if (code != 0) return doserr::kPathNotFound;
  struct stat info {};
  if (from.isRoot || HostLstat(from.host, info) != 0)
    return from.parentFound ? doserr::kFileNotFound : doserr::kPathNotFound;

  ResolvedPath to;
  bool intoDirectory = EndsInSeparator(destination);
  if (!intoDirectory) {
    struct stat standing {};
    intoDirectory = Resolve(destination, to) == 0 && HostStat(to.host, standing) == 0 && S_ISDIR(standing.st_mode);
  }
  if (intoDirectory) {
    code = Resolve(destination, to);
    if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied) return code;
    struct stat directory {};
    if (code != 0 || HostStat(to.host, directory) != 0 || !S_ISDIR(directory.st_mode)) return doserr::kPathNotFound;
    // The source's own host name, whatever DOS name or alias it shows.
    target.host = JoinHost(to.host, from.hostParts.back());
  } else {
    code = ResolveNewFileName(destination, to);
    if (code != 0) return code;
    target.host = to.host;
  }
  target.drive = to.drive;
  target.intoDirectory = intoDirectory;
  struct stat standing {};
  target.exists = HostLstat(target.host, standing) == 0;
  bool exact = false;
  target.shownName = dosname::HostToCp437(NameOf(target.host), exact);
  return 0;
}

bool IsTransferSource(std::string_view source, const TransferTarget& target) {
  if (target.device) return false;
  std::string sourceHost;
  if (HostPathOf(source, sourceHost) != 0) return false;
  struct stat a {
  }, b{};
  if (HostStat(sourceHost, a) != 0 || HostStat(target.host, b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

uint16_t DosCreateCopy(uint16_t source, const TransferTarget& target, bool durable, uint16_t& handle) {
  if (target.device) return DosCreate(target.host, 0, handle);
  HandleSlot* from = Dos().handles.Open(source);
  if (from == nullptr || from->kind != HandleKind::kFile) return doserr::kInvalidHandle;
  struct stat sourceInfo {};
  if (fstat(from->fd, &sourceInfo) != 0) return DosErrorFromErrno(errno);
  std::string file = FinalTarget(target.host);
  struct stat before {};
  bool existed = HostStat(file, before) == 0;
  // DOS rules: a read-only file is not created over, nor is a directory.
  if (existed && (!S_ISREG(before.st_mode) || (before.st_mode & S_IWUSR) == 0)) return doserr::kAccessDenied;
  // Never more open than the file it comes from (nor than the one it
  // replaces), and never setuid or setgid.
  mode_t mode = existed ? before.st_mode & 01777 : ((sourceInfo.st_mode & 0777) | S_IWUSR) & ~CurrentUmask();
  uint16_t code = StartReplacement(file, mode, existed, target.drive, handle);
  if (code != 0) return code;
  Dos().handles.Slot(handle).syncOnCommit = durable || existed;
  // The replacement keeps the old file's owner where the host lets it.
  if (existed && fchown(Dos().handles.Slot(handle).fd, before.st_uid, before.st_gid) != 0) {
    // Another owner's file replaced by an ordinary user: the copier owns it.
  }
  return 0;
}

uint16_t DosCopyData(uint16_t source, uint16_t target) {
  HandleSlot* from = Dos().handles.Open(source);
  HandleSlot* to = Dos().handles.Open(target);
  if (from == nullptr || to == nullptr || from->kind != HandleKind::kFile) return doserr::kInvalidHandle;
  if (to->kind != HandleKind::kFile) return CopyToDevice(source, target);
  struct stat info {};
  if (fstat(from->fd, &info) != 0) return doserr::kReadFault;
  RangeCopier copier(from->fd, to->fd, to->syncOnCommit && !to->replacement.empty());
  const off_t size = info.st_size;
  off_t position = 0;
  // The data of the source extent by extent; what lies between stays a hole.
  while (position < size) {
    off_t data = lseek(from->fd, position, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    off_t hole = size;
    if (data < 0) data = position;  // a file system that cannot tell holes
    else if (off_t found = lseek(from->fd, data, SEEK_HOLE); found >= 0) hole = std::min(found, size);
    if (data >= size) break;
    if (uint16_t code = copier.Copy(data, hole - data); code != 0) return code;
    position = hole;
  }
  off_t end = size;
  if (uint16_t code = copier.CopyRest(size, end); code != 0) return code;
  if (ftruncate(to->fd, end) != 0) return CopyErrorFromErrno(errno);
  return 0;
}

uint16_t DosMoveFile(std::string_view source, const TransferTarget& target) {
  if (target.device || IsDevicePath(source)) return doserr::kAccessDenied;
  ResolvedPath from;
  uint16_t code = Resolve(source, from);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied) return code;
  if (code != 0) return doserr::kPathNotFound;
  struct stat info {};
  if (HostLstat(from.host, info) != 0) return from.parentFound ? doserr::kFileNotFound : doserr::kPathNotFound;
  if (from.isRoot || target.exists) return doserr::kAccessDenied;
  if (renameat2(AT_FDCWD, from.host.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without no-replace renames: checked just before.
    struct stat standing {};
    if (HostLstat(target.host, standing) == 0) return doserr::kAccessDenied;
    if (HostRename(from.host, target.host) == 0) return 0;
  }
  return errno == EEXIST ? doserr::kAccessDenied : DosErrorFromErrno(errno);
}

}  // namespace zent::platform
