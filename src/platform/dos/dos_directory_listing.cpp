#include "platform/dos/dos_directory_listing.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/dos/dos_alias_order.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_lookup_pool.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_stat_memo.h"

namespace zent::platform {
namespace {

constexpr size_t kCachedDirectories = 8;
// Listings of at least this many entries hand their scratch memory back.
constexpr size_t kTrimAfterEntries = 100000;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

bool IsAscii(std::string_view name) {
  for (char c : name)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

// The parts of a host name's alias, made of its upper-case CP437 form; an
// ASCII name's alias takes its characters upper-cased as they come.
dosname::AliasParts AliasPartsOf(std::string_view hostName) {
  if (IsAscii(hostName)) return dosname::MakeAliasParts(hostName);
  bool exact = false;
  return dosname::MakeAliasParts(dosname::UpperCase(dosname::HostToCp437(hostName, exact)));
}

// Only regular files and directories are entries (a link counts as what it
// leads to): a FIFO, socket or device is never listed, so nothing opens one.
// What the directory's listing tells of a name: an entry, none, or unsure
// (a link, or a type the file system does not tell), which a stat settles.
enum class Kind { kEntry, kNone, kUnsure };

Kind KindOf(const dirent* entry) {
  if (entry->d_type == DT_REG || entry->d_type == DT_DIR) return Kind::kEntry;
  if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) return Kind::kUnsure;
  return Kind::kNone;
}

// Drops from `names` those of `unsure` (their places in it, in order) that
// are no entries, each stated in the open directory on the lookup pool;
// the others' stats go to `lookedUp` (when given) under their place in the
// listing, behind `links` links.
void KeepEntries(int directoryFd, std::vector<const char*>& names, const std::vector<uint32_t>& unsure, size_t links,
                 std::vector<LookedUpEntry>* lookedUp) {
  std::vector<LookedUpEntry> dropped;
  std::vector<LookedUpEntry>& stated = lookedUp != nullptr ? *lookedUp : dropped;
  // Each thread writes only the stats of the entries it takes; they are
  // read once the pool's threads are joined. One that cannot be stated
  // keeps mode 0: no entry.
  stated.assign(unsure.size(), {});
  LookupPool::Run(
      unsure.size(), [&](size_t k, EntryFacts&) { return StatEntry(directoryFd, names[unsure[k]], stated[k].stat); },
      [](size_t, const EntryFacts&) { return true; });
  size_t kept = 0;
  size_t keptStated = 0;
  size_t k = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (k < unsure.size() && unsure[k] == i) {
      mode_t mode = stated[k].stat.mode;
      if (!S_ISREG(mode) && !S_ISDIR(mode)) {
        ++k;
        continue;
      }
      stated[keptStated++] = {static_cast<uint32_t>(links + kept), stated[k].stat};
      ++k;
    }
    names[kept++] = names[i];
  }
  names.resize(kept);
  stated.resize(keptStated);
}

}  // namespace

std::shared_ptr<DirectoryListing> DirectoryListing::ReadHostNames(const std::string& hostDir, bool isRoot,
                                                                  const std::shared_ptr<GivenNames>& given,
                                                                  std::vector<LookedUpEntry>* lookedUp) {
  DIR* dir = HostOpenDir(hostDir);
  if (dir == nullptr) return nullptr;
  // The names go straight into the given names (a name given before is not
  // kept twice), so that a large directory's names are held once only.
  std::vector<const char*> names;
  // The places in `names` of those whose type the listing did not tell.
  std::vector<uint32_t> unsure;
  bool givenBefore = given->Count() != 0;
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    Kind kind = KindOf(entry);
    if (kind == Kind::kNone) continue;
    if (kind == Kind::kUnsure) unsure.push_back(static_cast<uint32_t>(names.size()));
    std::string_view hostName(name);
    std::string_view kept = givenBefore ? given->Of(hostName).hostName : std::string_view();
    names.push_back((kept.empty() ? given->Keep(hostName) : kept).data());
  }
  int readError = errno;
  size_t links = isRoot ? 0 : 2;
  if (readError == 0 && !unsure.empty()) KeepEntries(dirfd(dir), names, unsure, links, lookedUp);
  closedir(dir);
  if (readError != 0) {
    errno = readError;
    return nullptr;
  }
  auto listing = std::make_shared<DirectoryListing>();
  listing->given_ = given;
  listing->links_ = links;
  listing->entries_.resize(listing->links_ + names.size());
  if (!isRoot) {
    for (const char* link : {".", ".."}) {
      ListingEntry& entry = listing->entries_[link[1] == 0 ? 0 : 1];
      entry.hostName = link;
      entry.dosName = link;
    }
  }
  for (size_t i = 0; i < names.size(); ++i) listing->entries_[listing->links_ + i].hostName = names[i];
  return listing;
}

void DirectoryListing::Name() {
  AssignNames(*given_);
  // The naming's scratch memory, tens of MB for a million names, goes back
  // to the system rather than staying with the process as free heap.
  if (entries_.size() >= kTrimAfterEntries) malloc_trim(0);
}

std::shared_ptr<const DirectoryListing> DirectoryListing::Read(const std::string& hostDir, bool isRoot,
                                                               const std::shared_ptr<GivenNames>& given) {
  auto listing = ReadHostNames(hostDir, isRoot, given);
  if (listing) listing->Name();
  return listing;
}

void DirectoryListing::AssignNames(GivenNames& given) {
  size_t links = links_;
  byDosName_.Reserve(entries_.size(), DosNameOf());

  // First: host names that were given a name earlier in the run keep it.
  // A store that gave out none yet (the directory's first reading) is not asked.
  bool givenBefore = given.Count() != 0;
  std::vector<uint32_t> fresh;
  fresh.reserve(givenBefore ? 0 : entries_.size() - links);
  for (size_t i = links; i < entries_.size(); ++i) {
    auto index = static_cast<uint32_t>(i);
    ListingEntry& entry = entries_[index];
    std::string_view keptName = givenBefore ? given.NameOf(entry.hostName) : std::string_view();
    if (!keptName.empty() && byDosName_.Find(keptName, DosNameOf()) == NameIndex::kNone) {
      entry.dosName = keptName;
      byDosName_.Insert(index, entry.dosName, DosNameOf());
    } else {
      fresh.push_back(index);
    }
  }
  auto hostOf = [this](uint32_t i) -> std::string_view { return entries_[i].hostName; };

  // Then new host names that are valid 8.3 once upper-cased: shown as they
  // are when no other entry has that form and no other host name held it in
  // the run; a form met twice among them gives all its holders aliases.
  // Upper-case forms that may be shown as they are, 8.3 and so short; empty
  // for the others, whose form is made again for their alias.
  std::vector<ShortName> upper(fresh.size());
  auto upperOf = [&upper](uint32_t k) -> std::string_view { return upper[k]; };
  NameIndex asIs;
  asIs.Reserve(fresh.size(), upperOf);
  // Per fresh name: it holds its form in asIs; another name met that form too.
  constexpr uint8_t kHolds = 1;
  constexpr uint8_t kCollided = 2;
  std::vector<uint8_t> formState(fresh.size());
  bool namesKept = byDosName_.Size() != 0;
  for (size_t k = 0; k < fresh.size(); ++k) {
    std::string_view hostName = hostOf(fresh[k]);
    // An ASCII name is its own CP437 form: past 12 bytes it cannot be 8.3.
    if (hostName.size() > ShortName::kMaxLength && IsAscii(hostName)) continue;
    bool exact = false;
    std::string form = dosname::UpperCase(dosname::HostToCp437(hostName, exact));
    if (!exact || !dosname::IsValid83(form) || dosname::IsDeviceName(form)) continue;
    upper[k] = form;
    if (namesKept && byDosName_.Find(form, DosNameOf()) != NameIndex::kNone) continue;
    std::string_view holder = givenBefore ? given.HolderOf(form) : std::string_view();
    if (!holder.empty() && holder != hostName) continue;
    if (asIs.Insert(static_cast<uint32_t>(k), upper[k], upperOf)) formState[k] |= kHolds;
    else formState[asIs.Find(upper[k], upperOf)] |= kCollided;
  }
  asIs = {};
  std::vector<uint32_t> needAlias;
  for (size_t k = 0; k < fresh.size(); ++k) {
    if (formState[k] == kHolds) {
      entries_[fresh[k]].dosName = upper[k];
      byDosName_.Insert(fresh[k], entries_[fresh[k]].dosName, DosNameOf());
    } else {
      needAlias.push_back(static_cast<uint32_t>(k));
    }
  }
  std::vector<uint8_t>().swap(formState);

  // Last the aliases, numbered within each prefix in the sorted order of the
  // host names, on from the last number the prefix was given in the run and
  // past every name in use now or given before.
  // The parts are made again where they are needed rather than held, as a
  // million of them would take 11 MB.
  std::vector<ShortName>().swap(upper);
  std::string prefixHold;
  std::vector<uint32_t> order = AliasOrder(
      needAlias.size(),
      [&](uint32_t a) {
        dosname::AliasParts parts = AliasPartsOf(hostOf(fresh[needAlias[a]]));
        return std::string_view(prefixHold.assign(parts.Prefix()));
      },
      [&](uint32_t a) { return hostOf(fresh[needAlias[a]]); });
  // The sorted order holds each prefix's aliases together: its number is
  // looked up once.
  std::string lastPrefix;
  uint32_t* lastNumber = nullptr;
  for (uint32_t a : order) {
    uint32_t index = fresh[needAlias[a]];
    dosname::AliasParts parts = AliasPartsOf(entries_[index].hostName);
    if (lastNumber == nullptr || parts.Prefix() != lastPrefix) {
      lastPrefix = parts.Prefix();
      lastNumber = &given.LastNumber(lastPrefix);
    }
    uint32_t& number = *lastNumber;
    ShortName& dosName = entries_[index].dosName;
    // The next number whose alias no entry holds and no host name held in the run.
    do {
      dosName = dosname::ComposeAlias(parts, ++number);
    } while ((givenBefore && !given.HolderOf(dosName).empty()) || !byDosName_.Insert(index, dosName, DosNameOf()));
  }
  std::vector<uint32_t>().swap(order);
  std::vector<uint32_t>().swap(needAlias);
  given.Reserve(fresh.size());
  for (uint32_t index : fresh) given.Give(hostOf(index), entries_[index].dosName);
}

void DirectoryListing::IndexHostNames() const {
  if (hostNamesIndexed_) return;
  hostNamesIndexed_ = true;
  byHostName_.Reserve(entries_.size(), HostNameOf());
  // The two links are no host entries.
  for (size_t i = links_; i < entries_.size(); ++i)
    byHostName_.Insert(static_cast<uint32_t>(i), entries_[i].hostName, HostNameOf());
}

NameMatch DirectoryListing::Match(std::string_view component) const {
  constexpr uint32_t kAmbiguous = UINT32_MAX;
  std::string upper = dosname::UpperCase(component);
  if (uint32_t found = byDosName_.Find(upper, DosNameOf()); found != NameIndex::kNone) return {&entries_[found], false};
  IndexHostNames();
  if (uint32_t found = byHostName_.Find(dosname::Cp437ToHost(component), HostNameOf()); found != NameIndex::kNone)
    return {&entries_[found], false};
  if (!upperHostReady_) {
    byUpperHost_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      bool exact = false;
      auto [slot, inserted] = byUpperHost_.emplace(
          dosname::UpperCase(dosname::HostToCp437(entries_[i].hostName, exact)), static_cast<uint32_t>(i));
      if (!inserted) slot->second = kAmbiguous;
    }
    upperHostReady_ = true;
  }
  auto byHost = byUpperHost_.find(upper);
  if (byHost == byUpperHost_.end()) return {};
  if (byHost->second == kAmbiguous) return {nullptr, true};
  return {&entries_[byHost->second], false};
}

std::vector<const ListingEntry*> DirectoryListing::CaseMatches(std::string_view component) const {
  std::string upper = dosname::UpperCase(component);
  std::vector<const ListingEntry*> matches;
  for (const ListingEntry& entry : entries_) {
    bool exact = false;
    if (dosname::UpperCase(dosname::HostToCp437(entry.hostName, exact)) == upper) matches.push_back(&entry);
  }
  return matches;
}

const ListingEntry* DirectoryListing::FindHost(std::string_view hostName) const {
  IndexHostNames();
  uint32_t found = byHostName_.Find(hostName, HostNameOf());
  return found == NameIndex::kNone ? nullptr : &entries_[found];
}

std::string ListingCache::ExactEntry(const std::string& hostDir, std::string_view component) const {
  if (component.find('~') != std::string_view::npos) return {};
  std::string upper = dosname::UpperCase(component);
  if (dosname::IsDeviceName(upper)) return {};
  std::string hostName = dosname::Cp437ToHost(component);
  struct stat directory {};
  struct stat entry {};
  if (MemoHostStat(hostDir, directory) != 0 || !S_ISDIR(directory.st_mode)) return {};
  std::string path = hostDir == "/" ? "/" + hostName : hostDir + "/" + hostName;
  if (MemoHostStat(path, entry) != 0 || (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode))) return {};
  auto device = given_.find(static_cast<uint64_t>(directory.st_dev));
  if (device == given_.end()) return hostName;
  auto names = device->second.find(static_cast<uint64_t>(directory.st_ino));
  if (names == device->second.end()) return hostName;
  std::string_view holder = names->second->HolderOf(upper);
  if (!holder.empty() && holder != hostName) return {};
  std::string_view kept = names->second->NameOf(hostName);
  if (!kept.empty() && kept != upper) return {};
  return hostName;
}

const EntryStat* PendingListing::LookedUp(size_t i) const {
  auto found = std::lower_bound(lookedUp_.begin(), lookedUp_.end(), i,
                                [](const LookedUpEntry& entry, size_t index) { return entry.index < index; });
  return found != lookedUp_.end() && found->index == i ? &found->stat : nullptr;
}

std::shared_ptr<const DirectoryListing> ListingCache::Get(const std::string& hostDir, bool isRoot) {
  PendingListing pending;
  auto listing = Begin(hostDir, isRoot, pending);
  if (listing || !pending.Ready()) return listing;
  return Finish(pending);
}

std::shared_ptr<const DirectoryListing> ListingCache::Begin(const std::string& hostDir, bool isRoot,
                                                            PendingListing& pending) {
  struct stat info {};
  if (HostStat(hostDir, info) != 0) return nullptr;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  ListingKey key{info.st_dev, info.st_ino, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim), info.st_size};
  ++useClock_;
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.hostDir == hostDir && s.isRoot == isRoot; });
  if (slot != slots_.end() && slot->trusted && slot->key == key) {
    slot->lastUse = useClock_;
    return slot->listing;
  }
  std::shared_ptr<GivenNames>& given = given_[static_cast<uint64_t>(info.st_dev)][static_cast<uint64_t>(info.st_ino)];
  if (!given) given = std::make_shared<GivenNames>();
  pending.lookedUp_.clear();
  pending.listing_ = DirectoryListing::ReadHostNames(hostDir, isRoot, given, &pending.lookedUp_);
  if (!pending.listing_) return nullptr;
  pending.hostDir_ = hostDir;
  pending.isRoot_ = isRoot;
  pending.key_ = key;
  return nullptr;
}

std::shared_ptr<const DirectoryListing> ListingCache::Finish(const PendingListing& pending) {
  pending.listing_->Name();
  std::shared_ptr<const DirectoryListing> listing = pending.listing_;
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.hostDir == pending.hostDir_ && s.isRoot == pending.isRoot_; });
  if (slot == slots_.end()) {
    if (slots_.size() < kCachedDirectories) {
      slot = slots_.emplace(slots_.end());
    } else {
      slot = std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    }
  }
  const ListingKey& key = pending.key_;
  slot->hostDir = pending.hostDir_;
  slot->isRoot = pending.isRoot_;
  slot->key = key;
  slot->trusted = std::max(key.modifiedNs, key.changedNs) < NowNs() - trustAfterNs_;
  slot->lastUse = useClock_;
  slot->listing = listing;
  return listing;
}

}  // namespace zent::platform
