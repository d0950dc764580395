// Where a ZENT.CFG lies on the host: an open directory and the host name of
// the entry in it. Holding the directory open means that a rename of it or
// of a parent, or a path longer than the host takes, never moves the file.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace zent::config {

// A host directory opened for looking up its entries (O_PATH), closed when
// the last place in it goes.
// Ends the run with error 4 when the last host call failed for want of a
// descriptor (errno EMFILE or ENFILE); returns otherwise.
void HaltWhenOutOfDescriptors();

class HostDirectory {
 public:
  // nullptr when the path names no directory that can be reached.
  static std::shared_ptr<const HostDirectory> Open(const std::string& hostPath);
  // A directory relative to this one (an absolute path ignores it).
  std::shared_ptr<const HostDirectory> OpenBelow(const std::string& relative) const;
  // The process's working directory, which follows the current drive's.
  static std::shared_ptr<const HostDirectory> Working() { return Open("."); }

  explicit HostDirectory(int fd);
  ~HostDirectory();
  HostDirectory(const HostDirectory&) = delete;
  HostDirectory& operator=(const HostDirectory&) = delete;

  int Fd() const { return fd_; }
  // The same host directory (device and inode) as another.
  bool SameAs(const HostDirectory& other) const;
  // Its absolute host path as the kernel gives it now; empty when unknown.
  std::string HostPath() const;

 private:
  int fd_;
};

struct ConfigPlace {
  std::shared_ptr<const HostDirectory> directory;  // null: no place
  std::string hostName;                            // the entry's name in it

  bool Empty() const { return directory == nullptr; }
  // The absolute host path of the entry, for showing; empty when unknown.
  std::string HostPath() const;
};

}  // namespace zent::config
