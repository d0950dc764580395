// Writing ZENT.CFG so that it stays what it was.
//
// What is on disk if the program dies part way:
// - a replacement: the old file whole until the rename, the new one after it;
//   at most a temporary ".ZENT.CFG.xxxxxx" beside it is left over;
// - a write in place: the old record until the one write of 374 bytes, the
//   new one after it (fsync before the program goes on);
// - a new file: nothing under the name until the new file is complete.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "config/config_host_file.h"
#include "platform/dos/dos.h"
#include "runtime/io_result.h"

namespace zent::config {
namespace {

// The kernel's own limit of links followed in one lookup.
constexpr int kMostLinks = 40;

uint16_t WriteErrorCode(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return runtime::ioerr::kShortWrite;
  return platform::DosErrorFromErrno(error);
}

// The record in one write at the file's start; a short write is a full disk.
uint16_t WriteRecord(int fd, const ConfigRecord& record) {
  ssize_t written = 0;
  do {
    written = pwrite(fd, &record, kConfigRecordSize, 0);
  } while (written < 0 && errno == EINTR);
  if (written < 0) return WriteErrorCode(errno);
  if (static_cast<size_t>(written) != kConfigRecordSize) return runtime::ioerr::kShortWrite;
  return platform::doserr::kOk;
}

// A new file beside `name` that nothing else can be reached through (no
// link is followed, an existing name is never taken), mode 0600 for now.
int MakeTemporary(int directoryFd, const std::string& name, std::string& temporary) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 64; ++attempt) {
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    temporary = "." + name + ".";
    for (unsigned char byte : random) temporary += kLetters[byte % (sizeof kLetters - 1)];
    int fd = openat(directoryFd, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The extended attributes of the old file (its DOS attributes, an access
// list) go to its replacement; what cannot be copied is left behind.
void CopyExtendedAttributes(int from, int to) {
  ssize_t size = flistxattr(from, nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<size_t>(size));
  size = flistxattr(from, names.data(), names.size());
  if (size <= 0) return;
  for (size_t at = 0; at < static_cast<size_t>(size);) {
    const char* name = names.data() + at;
    at += std::char_traits<char>::length(name) + 1;
    ssize_t length = fgetxattr(from, name, nullptr, 0);
    if (length < 0) continue;
    std::vector<char> value(static_cast<size_t>(length));
    length = fgetxattr(from, name, value.data(), value.size());
    if (length >= 0) fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0);
  }
}

void SyncDirectory(int directoryFd) {
  int fd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

WriteOutcome Refused(Refusal why, const ConfigPlace& place) {
  WriteOutcome outcome;
  outcome.refusal = why;
  outcome.refusedPath = place.HostPath();
  if (outcome.refusedPath.empty()) outcome.refusedPath = place.hostName;
  return outcome;
}

WriteOutcome Failed(uint16_t code) {
  WriteOutcome outcome;
  outcome.code = code;
  return outcome;
}

// The record written over the file's own bytes: the file keeps its inode,
// owner, mode and links. `seen` is the file as it was looked at.
WriteOutcome WriteInPlace(const ConfigPlace& place, const struct stat& seen, const ConfigRecord& record) {
  int fd =
      openat(place.directory->Fd(), place.hostName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? Refused(Refusal::kNotAFile, place) : Failed(platform::DosErrorFromErrno(errno));
  struct stat now {};
  if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) {
    close(fd);
    return Refused(Refusal::kNotAFile, place);
  }
  uint16_t code = WriteRecord(fd, record);
  if (code == 0 && now.st_size > static_cast<off_t>(kConfigRecordSize) && ftruncate(fd, kConfigRecordSize) != 0)
    code = WriteErrorCode(errno);
  if (code == 0 && fsync(fd) != 0) code = WriteErrorCode(errno);
  close(fd);
  return Failed(code);
}

// Replaces an existing regular file whole, or writes in place where a
// replacement would change what the file is.
WriteOutcome Replace(const ConfigPlace& place, const struct stat& seen, const ConfigRecord& record) {
  if (seen.st_nlink > 1) return WriteInPlace(place, seen, record);
  const int directoryFd = place.directory->Fd();
  std::string temporary;
  int fd = MakeTemporary(directoryFd, place.hostName, temporary);
  if (fd < 0) {
    // A directory the user cannot write still lets the file be written.
    if (errno == EACCES || errno == EPERM) return WriteInPlace(place, seen, record);
    return Failed(WriteErrorCode(errno));
  }
  auto dropTemporary = [&] {
    close(fd);
    unlinkat(directoryFd, temporary.c_str(), 0);
  };
  // The replacement gets the old file's owner and group; where the user
  // cannot give them, the file is written in place rather than taken over.
  if ((seen.st_uid != geteuid() || seen.st_gid != getegid()) && fchown(fd, seen.st_uid, seen.st_gid) != 0) {
    dropTemporary();
    return WriteInPlace(place, seen, record);
  }
  if (fchmod(fd, seen.st_mode & 07777) != 0) {
    int error = errno;
    dropTemporary();
    return Failed(platform::DosErrorFromErrno(error));
  }
  int old = openat(directoryFd, place.hostName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (old >= 0) {
    CopyExtendedAttributes(old, fd);
    close(old);
  }
  uint16_t code = WriteRecord(fd, record);
  if (code == 0 && fsync(fd) != 0) code = WriteErrorCode(errno);
  if (code == 0 && renameat(directoryFd, temporary.c_str(), directoryFd, place.hostName.c_str()) != 0)
    code = platform::DosErrorFromErrno(errno);
  if (code != 0) {
    dropTemporary();
    return Failed(code);
  }
  close(fd);
  SyncDirectory(directoryFd);
  return {};
}

// A new file under a name where nothing stands; whatever takes the name
// meanwhile is left alone.
WriteOutcome MakeNew(const ConfigPlace& place, const ConfigRecord& record) {
  const int directoryFd = place.directory->Fd();
  std::string temporary;
  int fd = MakeTemporary(directoryFd, place.hostName, temporary);
  if (fd < 0) return Failed(WriteErrorCode(errno));
  uint16_t code = 0;
  if (fchmod(fd, NewFileMode()) != 0) code = platform::DosErrorFromErrno(errno);
  if (code == 0) code = WriteRecord(fd, record);
  if (code == 0 && fsync(fd) != 0) code = WriteErrorCode(errno);
  close(fd);
  bool taken = false;
  if (code == 0 &&
      renameat2(directoryFd, temporary.c_str(), directoryFd, place.hostName.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) {
      taken = true;
    } else if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: a hard link replaces nothing either.
      if (linkat(directoryFd, temporary.c_str(), directoryFd, place.hostName.c_str(), 0) != 0) {
        if (errno == EEXIST) taken = true;
        else code = platform::DosErrorFromErrno(errno);
      }
    } else {
      code = platform::DosErrorFromErrno(errno);
    }
  }
  unlinkat(directoryFd, temporary.c_str(), 0);  // gone already after a rename
  if (taken) return Refused(Refusal::kTaken, place);
  if (code == 0) SyncDirectory(directoryFd);
  return Failed(code);
}

// Where a link leads: its target's directory and name, or an empty place
// when the target names no entry that can be written (a root, "." or "..").
ConfigPlace Target(const ConfigPlace& link, const std::string& text) {
  size_t slash = text.find_last_of('/');
  std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return {};
  if (slash == std::string::npos) return {link.directory, name};
  std::string directory = slash == 0 ? "/" : text.substr(0, slash);
  return {link.directory->OpenBelow(directory), name};
}

}  // namespace

WriteOutcome WriteConfigRecord(const ConfigPlace& start, const ConfigRecord& record, bool newOnly) {
  ConfigPlace place = start;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat standing {};
    if (fstatat(place.directory->Fd(), place.hostName.c_str(), &standing, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return Failed(platform::DosErrorFromErrno(errno));
      // Nothing under the name: a new file, unless a link led here.
      if (links > 0) return Refused(Refusal::kNotAFile, start);
      return MakeNew(place, record);
    }
    if (newOnly) return Refused(Refusal::kNotAFile, start);
    if (S_ISLNK(standing.st_mode)) {
      // Followed only when the link is the user's or its directory owner's,
      // as the kernel's protected links rule has it for shared directories.
      struct stat directory {};
      if (fstat(place.directory->Fd(), &directory) != 0) return Failed(platform::DosErrorFromErrno(errno));
      if (standing.st_uid != geteuid() && standing.st_uid != directory.st_uid)
        return Refused(Refusal::kForeignLink, place);
      std::string text(4096, '\0');
      ssize_t length = readlinkat(place.directory->Fd(), place.hostName.c_str(), text.data(), text.size());
      if (length <= 0 || static_cast<size_t>(length) >= text.size()) return Refused(Refusal::kNotAFile, start);
      text.resize(static_cast<size_t>(length));
      ConfigPlace next = Target(place, text);
      if (next.Empty()) return Refused(Refusal::kNotAFile, start);
      place = std::move(next);
      continue;
    }
    if (!S_ISREG(standing.st_mode)) return Refused(Refusal::kNotAFile, start);
    // A read-only file stays read-only, for root too.
    if ((standing.st_mode & S_IWUSR) == 0) return Failed(platform::doserr::kAccessDenied);
    return Replace(place, standing, record);
  }
  return Failed(platform::DosErrorFromErrno(ELOOP));
}

}  // namespace zent::config
