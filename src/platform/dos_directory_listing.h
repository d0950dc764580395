// One host directory as DOS sees it: every entry with its 8.3 name (the host
// name upper-cased where that is a valid and unique 8.3 name, else a NAME~N
// alias), in the host's directory order, "." and ".." first outside a root.
// Listings are cached, keyed on the directory's identity, change times and
// size, and trusted only once those times lie safely in the past, so a
// directory changed behind the program's back is always read again.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos_wildcard.h"

namespace zent::platform {

struct ListingEntry {
  std::string hostName;  // "." and ".." for the two links
  std::string dosName;   // upper-case 8.3 name or alias
  doswild::FcbName fcb;  // dosName in FCB form, for matching searches
};

class DirectoryListing {
 public:
  // Reads a directory; nullptr when it cannot be read (errno tells why).
  static std::shared_ptr<const DirectoryListing> Read(const std::string& hostDir, bool isRoot);

  const std::vector<ListingEntry>& Entries() const { return entries_; }
  // The entry a DOS name component (upper case, CP437) names: by its DOS
  // name (name or alias), else by its host name compared case-insensitively.
  const ListingEntry* Find(std::string_view dosComponent) const;
  // The entry of a host name, exactly.
  const ListingEntry* FindHost(std::string_view hostName) const;

 private:
  void AssignNames(std::vector<std::string> hostNames, bool isRoot);

  std::vector<ListingEntry> entries_;
  std::unordered_map<std::string, uint32_t> byDosName_;
  // Upper-cased CP437 host names, made on the first lookup that needs them.
  mutable std::unordered_map<std::string, uint32_t> byUpperHost_;
  mutable bool upperHostReady_ = false;
};

class ListingCache {
 public:
  // The current listing of a directory; nullptr when it cannot be read.
  std::shared_ptr<const DirectoryListing> Get(const std::string& hostDir, bool isRoot);
  void Clear() { slots_.clear(); }
  // How long after its last change a directory's listing may be kept: a
  // change within the same timestamp tick would not show in its key.
  void SetTrustMargin(int64_t nanoseconds) { trustAfterNs_ = nanoseconds; }

 private:
  struct Key {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    off_t size = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    std::string hostDir;
    bool isRoot = false;
    Key key;
    bool trusted = false;
    uint64_t lastUse = 0;
    std::shared_ptr<const DirectoryListing> listing;
  };
  std::vector<Slot> slots_;
  uint64_t useClock_ = 0;
  int64_t trustAfterNs_ = 2'000'000'000;
};

}  // namespace zent::platform
