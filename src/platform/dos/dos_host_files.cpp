/*
 * Runs host file calls on paths too long for the kernel to take whole, and finds the path of an
 * open directory. Each path call first goes through SplitHostPath, which yields a directory
 * descriptor and a name, and then makes the matching *at call with that pair. The descriptor lives
 * in a HostAt on the caller's stack, so it closes when the call returns. HostPathOfDirectory goes
 * the other way: it asks /proc first and otherwise climbs through the parents, comparing device
 * and inode numbers.
 */
#include "platform/dos/dos_host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace zent::platform {

int HostAt::Dir() const { return directory.Get() >= 0 ? directory.Get() : AT_FDCWD; }

bool SplitHostPath(const std::string& path, HostAt& at) {
  at.directory = UniqueFd();
  // PATH_MAX counts the ending zero byte, so a path of exactly that length is already too long.
  // Empty and relative paths also go whole, and the kernel judges them against the working
  // directory.
  if (path.size() < PATH_MAX || path.empty() || path.front() != '/') {
    at.name = path;
    return true;
  }
  size_t last = path.find_last_of('/');
  std::string_view dir = std::string_view(path).substr(0, last);
  at.name = path.substr(last + 1);
  UniqueFd here(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (here.Get() < 0) return false;
  size_t at0 = 1;
  while (at0 < dir.size()) {
    // A piece holds at most PATH_MAX - 1 characters, leaving room for the zero byte. With PATH_MAX
    // 4096 and at0 1, end is 4096; if the last slash up to there is at 4090, the piece is
    // characters 1 to 4089 and the next starts at 4091.
    size_t end = std::min(dir.size(), at0 + PATH_MAX - 1);
    if (end < dir.size()) {
      size_t slash = dir.rfind('/', end);
      // No slash within reach means a single component fills the whole piece, which cannot be
      // split further.
      if (slash == std::string_view::npos || slash <= at0) {
        errno = ENAMETOOLONG;
        return false;
      }
      end = slash;
    }
    std::string piece(dir.substr(at0, end - at0));
    UniqueFd next(openat(here.Get(), piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (next.Get() < 0) return false;
    here = std::move(next);
    at0 = end + 1;
  }
  at.directory = std::move(here);
  // A path ending in a slash leaves no last part; "." then names the directory just opened.
  if (at.name.empty()) at.name.push_back('.');
  return true;
}

int HostStat(const std::string& path, struct stat& info) {
  HostAt at;
  return SplitHostPath(path, at) ? fstatat(at.Dir(), at.name.c_str(), &info, 0) : -1;
}

int HostLstat(const std::string& path, struct stat& info) {
  HostAt at;
  return SplitHostPath(path, at) ? fstatat(at.Dir(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) : -1;
}

int HostOpen(const std::string& path, int flags, mode_t mode) {
  HostAt at;
  return SplitHostPath(path, at) ? openat(at.Dir(), at.name.c_str(), flags, mode) : -1;
}

DIR* HostOpenDir(const std::string& path) {
  int fd = HostOpen(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = fdopendir(fd);
  // On success the stream owns fd and closedir closes it; on failure it is still ours to close.
  if (dir == nullptr) close(fd);
  return dir;
}

int HostMkdir(const std::string& path, mode_t mode) {
  HostAt at;
  return SplitHostPath(path, at) ? mkdirat(at.Dir(), at.name.c_str(), mode) : -1;
}

int HostRmdir(const std::string& path) {
  HostAt at;
  return SplitHostPath(path, at) ? unlinkat(at.Dir(), at.name.c_str(), AT_REMOVEDIR) : -1;
}

int HostUnlink(const std::string& path) {
  HostAt at;
  return SplitHostPath(path, at) ? unlinkat(at.Dir(), at.name.c_str(), 0) : -1;
}

int HostChmod(const std::string& path, mode_t mode) {
  HostAt at;
  return SplitHostPath(path, at) ? fchmodat(at.Dir(), at.name.c_str(), mode, 0) : -1;
}

// Each side is split on its own, so a short path and a long one can be mixed.
int HostRename(const std::string& from, const std::string& to) {
  HostAt source, target;
  if (!SplitHostPath(from, source) || !SplitHostPath(to, target)) return -1;
  return renameat(source.Dir(), source.name.c_str(), target.Dir(), target.name.c_str());
}

int HostMakeTemporary(std::string& path, int flags) {
  if (path.size() < PATH_MAX) return mkostemp(path.data(), flags);
  HostAt at;
  if (!SplitHostPath(path, at) || at.name.size() < 6) return -1;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The seed only spreads the names out; O_EXCL below is what guarantees that the name is new.
  uint64_t seed = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32);
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = at.name;
    for (size_t i = name.size() - 6; i < name.size(); ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      // The high bits are used because the low bits of such a generator repeat in short cycles.
      name[i] = kLetters[(seed >> 33) % 62];
    }
    int fd = openat(at.Dir(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0600);
    if (fd >= 0) {
      // The path ends in the same six characters as the name, so only these change, and only once
      // the file exists.
      path.replace(path.size() - 6, 6, name.substr(name.size() - 6));
      return fd;
    }
    // Only a taken name is worth another try; other errors would come back each time.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

namespace {

// The name under which `parent` holds the directory `child`.
bool NameInParent(int parent, const struct stat& child, std::string& name) {
  // The parent comes in as an O_PATH descriptor, which cannot be read, so "." is opened afresh for
  // listing.
  int listFd = openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return false;
  DIR* dir = fdopendir(listFd);
  if (dir == nullptr) {
    close(listFd);
    return false;
  }
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    std::string_view n(entry->d_name);
    if (n == "." || n == "..") continue;
    // Some file systems do not report the type; those entries are left to the stat below.
    if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
    struct stat info {};
    // Compares by stat and not by the entry's own inode number, which at a mount point is that of
    // the directory underneath.
    if (fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(info, child)) {
      name = entry->d_name;
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

// Walks up from the directory through ".." to the host root.
bool WalkUp(int fd, std::string& path) {
  struct stat here {};
  if (fstat(fd, &here) != 0) return false;
  UniqueFd current(openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (current.Get() < 0) return false;
  std::vector<std::string> names;
  while (true) {
    UniqueFd parent(openat(current.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat up {};
    if (parent.Get() < 0 || fstat(parent.Get(), &up) != 0) return false;
    // At the root ".." leads back to the root itself, which ends the climb.
    if (SameFile(up, here)) break;
    std::string name;
    if (!NameInParent(parent.Get(), here, name)) return false;
    names.push_back(std::move(name));
    current = std::move(parent);
    here = up;
  }
  path.clear();
  // Names were gathered from the innermost outwards: "c", "b", "a" becomes "/a/b/c". Starting at
  // the root gathers none, hence the "/" below.
  for (size_t i = names.size(); i-- > 0;) path.append("/").append(names[i]);
  if (path.empty()) path.push_back('/');
  return true;
}

}  // namespace

bool HostPathOfDirectory(int fd, std::string& path) {
  struct stat held {};
  // A removed directory has no links left and so no path to report.
  if (fstat(fd, &held) != 0 || held.st_nlink == 0) return false;
  // The kernel's name for it, trusted once it leads back to the same directory.
  char link[40];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::string target(PATH_MAX, '\0');
  ssize_t length = readlink(link, target.data(), target.size());
  // readlink adds no zero byte and cuts silently, so a result that fills the buffer may be
  // incomplete and is passed over for the climb.
  if (length > 0 && static_cast<size_t>(length) < target.size() && target[0] == '/') {
    target.resize(static_cast<size_t>(length));
    struct stat there {};
    if (HostStat(target, there) == 0 && SameFile(there, held)) {
      path = std::move(target);
      return true;
    }
  }
  return WalkUp(fd, path);
}

}  // namespace zent::platform
