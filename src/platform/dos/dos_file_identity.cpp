// Which host file a DOS name reaches (device and inode, links
// followed), so that work that must never write over its own input can tell.
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_paths.h"

namespace zent::platform {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

uint16_t GetFileIdentity(std::string_view path, FileIdentity& identity) {
  if (IsDevicePath(path)) return doserr::kFileNotFound;
  ResolvedPath resolved;
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied) return code;
  if (code != 0) return doserr::kPathNotFound;
  struct stat info {};
  if (stat(resolved.host.c_str(), &info) != 0)
    return resolved.parentFound && errno == ENOENT ? doserr::kFileNotFound : doserr::kPathNotFound;
  identity = IdentityOf(info);
  return 0;
}

}  // namespace zent::platform
