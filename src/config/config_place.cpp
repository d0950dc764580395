/*
 * Holds host directories as open descriptors, so that entries are looked up relative to them and
 * not through a path that may change. Places share a directory through shared_ptr, and the
 * descriptor is closed with the last owner. Paths are worked out again only on request.
 */
#include "config/config_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"

namespace zent::config {

void HaltWhenOutOfDescriptors() {
  // A search that cannot open a directory for want of a descriptor has not
  // looked: it must not pass on as if the file were not there.
  if (errno == EMFILE || errno == ENFILE) runtime::RunErrorHalt(platform::doserr::kTooManyOpenFiles);
}

std::shared_ptr<const HostDirectory> HostDirectory::Open(const std::string& hostPath) {
  // O_PATH needs no read permission on the directory itself; the descriptor serves fstat and the
  // *at calls, but not listing or fsync.
  int fd = open(hostPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    HaltWhenOutOfDescriptors();
    return nullptr;
  }
  return std::make_shared<const HostDirectory>(fd);
}

std::shared_ptr<const HostDirectory> HostDirectory::OpenBelow(const std::string& relative) const {
  int fd = openat(fd_, relative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    HaltWhenOutOfDescriptors();
    return nullptr;
  }
  return std::make_shared<const HostDirectory>(fd);
}

// Takes over the descriptor, which the caller must not close.
HostDirectory::HostDirectory(int fd) : fd_(fd) {}

HostDirectory::~HostDirectory() { close(fd_); }

bool HostDirectory::SameAs(const HostDirectory& other) const {
  struct stat mine {
  }, theirs{};
  // Inode numbers repeat across file systems, so the device must match too.
  return fstat(fd_, &mine) == 0 && fstat(other.fd_, &theirs) == 0 && mine.st_dev == theirs.st_dev &&
         mine.st_ino == theirs.st_ino;
}

std::string HostDirectory::HostPath() const {
  std::string link = "/proc/self/fd/" + std::to_string(fd_);
  std::string target(4096, '\0');
  ssize_t length = readlink(link.c_str(), target.data(), target.size());
  // readlink does not report a cut, so a result that fills all 4096 bytes counts as unknown.
  if (length <= 0 || static_cast<size_t>(length) >= target.size() || target[0] != '/') return {};
  target.resize(static_cast<size_t>(length));
  return target;
}

std::string ConfigPlace::HostPath() const {
  if (Empty()) return {};
  std::string directoryPath = directory->HostPath();
  if (directoryPath.empty()) return {};
  return directoryPath == "/" ? "/" + hostName : directoryPath + "/" + hostName;
}

}  // namespace zent::config
