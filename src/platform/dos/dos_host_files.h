// Host file calls for absolute host paths of any length. A path shorter
// than PATH_MAX goes to the kernel as it is; a longer one is opened a piece
// at a time (each shorter than PATH_MAX) down to the directory of its last
// part, and the call is made relative to that directory (openat and its
// kin), so no path is cut and nothing falls back to another directory.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/dos/dos_state.h"

namespace zent::platform {

// The directory of a path's last part and that part, for the *at calls.
struct HostAt {
  UniqueFd directory;  // closed for a short path: the calls take the path whole
  std::string name;    // the whole path, or its last part
  int Dir() const;     // AT_FDCWD or the directory
};
// False (errno set) when a directory on the way cannot be opened.
bool SplitHostPath(const std::string& path, HostAt& at);

// As stat (links followed) and lstat; -1 with errno on failure.
int HostStat(const std::string& path, struct stat& info);
int HostLstat(const std::string& path, struct stat& info);
int HostOpen(const std::string& path, int flags, mode_t mode = 0);
DIR* HostOpenDir(const std::string& path);
int HostMkdir(const std::string& path, mode_t mode);
int HostRmdir(const std::string& path);
int HostUnlink(const std::string& path);
int HostChmod(const std::string& path, mode_t mode);
int HostRename(const std::string& from, const std::string& to);
// As mkostemp: `path` ends in "XXXXXX", which becomes a name that did not exist.
int HostMakeTemporary(std::string& path, int flags);

// True when two stats are of one file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The absolute host path of an open directory where it stands now, of any
// length; false when it cannot be told (removed, or a directory on the way
// up cannot be read).
bool HostPathOfDirectory(int fd, std::string& path);

}  // namespace zent::platform
