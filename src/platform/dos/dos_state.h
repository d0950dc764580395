// The DOS state of one run: the drive map with each drive's current
// directory, the current drive, the cached listings, the open searches and
// the handle table. It lives in the current machine (Unit<DosState>), so
// every run starts with fresh drives and no open files.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_directory_listing.h"
#include "platform/dos/dos_handle_table.h"
#include "platform/dos/dos_wildcard.h"

namespace zent::platform {

// A host file descriptor owned by one holder; closed with it.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();
  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// A directory held open, with the identity (device and inode) it had when it
// was taken: that stays the directory's while it is held, so whether a path
// still leads to it takes one stat of the path.
class HeldDirectory {
 public:
  HeldDirectory() = default;
  // Implicit, so that every directory a drive takes is taken with its identity.
  HeldDirectory(UniqueFd fd);
  // The same, with the directory's stat already at hand.
  HeldDirectory(UniqueFd fd, const struct stat& info)
      : fd_(std::move(fd)), device_(info.st_dev), inode_(info.st_ino), known_(fd_.Get() >= 0) {}
  int Get() const { return fd_.Get(); }
  // True when `info` is the held directory's (false when that is not known).
  bool Is(const struct stat& info) const { return known_ && info.st_dev == device_ && info.st_ino == inode_; }

 private:
  UniqueFd fd_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool known_ = false;
};

struct DriveState {
  std::string root;                     // host directory, no trailing "/" (except "/")
  std::vector<std::string> currentDir;  // host names below the root, where it was last found
  // The current directory itself, held open: a rename or move of it or of a
  // parent changes nothing (FollowCurrentDir finds its names again).
  HeldDirectory currentFd;
};

// Brings a drive's current-directory names up to where its held directory
// stands now; a directory that was removed keeps the names it had.
void FollowCurrentDir(DriveState& drive);

// An open search: the listing it walks (a snapshot, so a search in progress
// keeps its order) and what it looks for: a pattern, or for a name without
// wildcards the entries that name picks. The position lives in the SearchRec.
struct SearchState {
  std::shared_ptr<const DirectoryListing> listing;
  bool plainName = false;
  std::vector<const ListingEntry*> picked;  // entries of `listing`, for a plain name
  std::string hostDir;
  UniqueFd directory;  // the searched directory, for looking up its entries
  doswild::FcbName pattern;
  uint8_t searchAttr = 0;
  uint64_t lastUse = 0;
};

struct DosState {
  bool ready = false;
  std::map<char, DriveState> drives;
  char currentDrive = 'C';
  ListingCache listings;
  std::unordered_map<uint64_t, SearchState> searches;
  uint64_t nextSearchId = 1;
  uint64_t searchClock = 0;
  HandleTable handles;
  // File systems that refused user extended attributes, and whether the
  // kernel lacks getxattrat() (attributes are then read by full path).
  XattrSupport xattrs;
};

// The DOS state of the current machine, set up on first use from its config.
DosState& Dos();

}  // namespace zent::platform
