// One host directory as DOS sees it: every regular file and directory (FIFOs,
// sockets and devices are no entries) with its 8.3 name (the host name
// upper-cased where that is a valid and unique 8.3 name, else a NAME~N
// alias; a name given earlier in the run is kept), in the host's directory
// order, "." and ".." first outside a root.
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

#include "platform/dos/dos_entry_lookup.h"
#include "platform/dos/dos_given_names.h"
#include "platform/dos/dos_name_index.h"
#include "platform/dos/dos_short_name.h"

namespace zent::platform {

// A name followed by a zero byte, held elsewhere, viewed by its first byte
// alone: eight bytes where a view takes sixteen, for a million entries.
class KeptName {
 public:
  // `name` must be followed by a zero byte and outlive the view.
  KeptName& operator=(std::string_view name) {
    text_ = name.data();
    return *this;
  }
  KeptName& operator=(const char* name) {
    text_ = name;
    return *this;
  }
  operator std::string_view() const { return text_ == nullptr ? std::string_view() : std::string_view(text_); }
  std::string_view View() const { return *this; }
  const char* data() const { return text_; }

 private:
  const char* text_ = nullptr;
};

struct ListingEntry {
  // "." and ".." for the two links, else kept by the directory's given names.
  KeptName hostName;
  ShortName dosName;  // upper-case 8.3 name or alias
};

// An entry whose type the directory did not tell (a link, or every entry of
// a file system whose listing gives no types), which the reading of its
// listing had to stat: its index in the listing and what the stat told.
struct LookedUpEntry {
  uint32_t index = 0;
  EntryStat stat;
};

// What a name component means in one directory.
struct NameMatch {
  const ListingEntry* entry = nullptr;  // the one entry it names
  bool ambiguous = false;               // two or more host names equal it ignoring case
};

class DirectoryListing {
 public:
  DirectoryListing() = default;
  // The name indexes view the entries' own names: a listing stays where it was made.
  DirectoryListing(const DirectoryListing&) = delete;
  DirectoryListing& operator=(const DirectoryListing&) = delete;

  // Reads a directory, keeping the names it gave out before; nullptr when it
  // cannot be read (errno tells why).
  static std::shared_ptr<const DirectoryListing> Read(const std::string& hostDir, bool isRoot,
                                                      const std::shared_ptr<GivenNames>& given);
  // The same in two steps: a listing of a directory's host names, kept in
  // `given` (nullptr when it cannot be read: errno tells why), then its DOS
  // names made in place. Until then only the entries' host names may be
  // read, from any thread: the naming writes nothing else. The entries it
  // had to stat to tell whether they are entries (stated on the lookup pool,
  // as one after the other a slow file system would keep each waiting) go
  // to `lookedUp` in the listing's order, where given.
  static std::shared_ptr<DirectoryListing> ReadHostNames(const std::string& hostDir, bool isRoot,
                                                         const std::shared_ptr<GivenNames>& given,
                                                         std::vector<LookedUpEntry>* lookedUp = nullptr);
  void Name();

  const std::vector<ListingEntry>& Entries() const { return entries_; }
  // The rule every service that takes a name follows: the entry whose DOS
  // name or alias equals the component (CP437, as typed, any case); else the
  // host entry of exactly that name; else the single host entry equal to it
  // ignoring case. Two or more of those: ambiguous, no entry.
  NameMatch Match(std::string_view component) const;
  // Every entry whose host name equals the component ignoring case.
  std::vector<const ListingEntry*> CaseMatches(std::string_view component) const;
  // The entry of a host name, exactly.
  const ListingEntry* FindHost(std::string_view hostName) const;

 private:
  // The host names are kept by `given` already.
  void AssignNames(GivenNames& given);
  // Makes the index by host name, once.
  void IndexHostNames() const;

  auto DosNameOf() const {
    return [this](uint32_t i) -> std::string_view { return entries_[i].dosName; };
  }
  auto HostNameOf() const {
    return [this](uint32_t i) -> std::string_view { return entries_[i].hostName.View(); };
  }

  std::shared_ptr<GivenNames> given_;  // holds the entries' host names
  size_t links_ = 0;                   // "." and "..", first
  std::vector<ListingEntry> entries_;
  // Indexes into entries_ by DOS name and, made on the first lookup that
  // needs it, by host name.
  NameIndex byDosName_;
  mutable NameIndex byHostName_;
  mutable bool hostNamesIndexed_ = false;
  // Upper-cased CP437 host names, made on the first lookup that needs them.
  mutable std::unordered_map<std::string, uint32_t> byUpperHost_;
  mutable bool upperHostReady_ = false;
};

// What a listing is cached under: the directory's identity, change times and size.
struct ListingKey {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  off_t size = 0;
  bool operator==(const ListingKey&) const = default;
};

// A directory whose names have been read and are not named yet, so that its
// entries can be looked up while the names are made (ListingCache::Begin).
class PendingListing {
 public:
  // Whether names were read.
  bool Ready() const { return listing_ != nullptr; }
  // The entries the listing will hold, the links first, in its order.
  size_t Count() const { return listing_->Entries().size(); }
  // Entry i's host name, followed by a zero byte; safe on any thread while
  // the names are made.
  const char* HostName(size_t i) const { return listing_->Entries()[i].hostName.data(); }
  // What the reading of the names told of entry i where it had to stat it
  // (moments ago, for this search); nullptr for the others. Safe on any thread.
  const EntryStat* LookedUp(size_t i) const;

 private:
  friend class ListingCache;
  std::string hostDir_;
  bool isRoot_ = false;
  ListingKey key_;
  std::shared_ptr<DirectoryListing> listing_;
  std::vector<LookedUpEntry> lookedUp_;
};

class ListingCache {
 public:
  // The current listing of a directory; nullptr when it cannot be read.
  std::shared_ptr<const DirectoryListing> Get(const std::string& hostDir, bool isRoot);
  // The same in two steps: the cached listing where it can be trusted, else
  // nullptr with the directory's names read into `pending` (not ready when
  // it cannot be read: errno tells why); then Finish names them, caches the
  // listing and gives it.
  std::shared_ptr<const DirectoryListing> Begin(const std::string& hostDir, bool isRoot, PendingListing& pending);
  std::shared_ptr<const DirectoryListing> Finish(const PendingListing& pending);
  void Clear() { slots_.clear(); }
  // The host name a name component reaches in a directory, told without
  // reading the directory where the name rule leaves no choice: the host
  // entry of exactly that name (a regular file or a directory, a link
  // counting as what it leads to). The rule's first choice, the entry whose
  // DOS name or alias is the component, can be another entry only when the
  // component may be an alias (it holds a "~") or names a device, or when
  // the directory gave out its upper-case form, or another name to that
  // entry, earlier in the run. Empty when the directory has to be read.
  std::string ExactEntry(const std::string& hostDir, std::string_view component) const;
  // How long after its last change a directory's listing may be kept: a
  // change within the same timestamp tick would not show in its key.
  void SetTrustMargin(int64_t nanoseconds) { trustAfterNs_ = nanoseconds; }

 private:
  struct Slot {
    std::string hostDir;
    bool isRoot = false;
    ListingKey key;
    bool trusted = false;
    uint64_t lastUse = 0;
    std::shared_ptr<const DirectoryListing> listing;
  };
  std::vector<Slot> slots_;
  // The names each directory (device, inode) gave out in this run.
  std::unordered_map<uint64_t, std::unordered_map<uint64_t, std::shared_ptr<GivenNames>>> given_;
  uint64_t useClock_ = 0;
  int64_t trustAfterNs_ = 2'000'000'000;
};

}  // namespace zent::platform
