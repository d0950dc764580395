/*
 * Reads host directories and gives each entry a DOS name that is unique within its directory, then
 * answers lookups by DOS or host name. The cache stats a directory on each request and hands out
 * the stored listing while the stat still agrees, otherwise it reads the directory again and
 * replaces its slot. Listings are shared and constant, so a holder keeps its snapshot after the
 * slot has moved on. Failures come back as nullptr with the reason in errno.
 */
#include "platform/dos_directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/dos_names.h"

namespace zent::platform {
namespace {

constexpr size_t kCachedDirectories = 8;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

}  // namespace

std::shared_ptr<const DirectoryListing> DirectoryListing::Read(const std::string& hostDir, bool isRoot) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return nullptr;
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
  // them apart. It is saved before closedir, which may change it.
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    // The host's own links are skipped because AssignNames puts them in the first two entries, and
    // a root directory shows none.
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    names.emplace_back(name);
  }
  int readError = errno;
  closedir(dir);
  if (readError != 0) {
    errno = readError;
    return nullptr;
  }
  auto listing = std::make_shared<DirectoryListing>();
  listing->AssignNames(std::move(names), isRoot);
  return listing;
}

void DirectoryListing::AssignNames(std::vector<std::string> hostNames, bool isRoot) {
  size_t links = isRoot ? 0 : 2;
  // Sized once and not resized afterwards: the maps hold indexes into this array, and the host
  // name i stays at entry links + i.
  entries_.resize(links + hostNames.size());
  byDosName_.reserve(entries_.size());
  if (!isRoot) {
    for (const char* link : {".", ".."}) {
      ListingEntry& entry = entries_[link[1] == 0 ? 0 : 1];
      entry.hostName = link;
      entry.dosName = link;
      entry.fcb = doswild::NameToFcb(link);
    }
  }

  // First pass: names that are valid 8.3 once upper-cased. Only those whose
  // upper-case form is unique in the directory are shown as they are; a
  // name met twice is marked, and both (all) of its holders get aliases.
  constexpr uint32_t kCollided = UINT32_MAX;
  std::vector<std::string> upper(hostNames.size());
  std::vector<uint8_t> shownAsIs(hostNames.size(), 0);
  std::vector<std::string> collidedNames;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    bool exact = false;
    upper[i] = dosname::UpperCase(dosname::HostToCp437(hostNames[i], exact));
    // A name left out here keeps shownAsIs at 0 and so gets an alias below, as does one that could
    // not be converted exactly.
    if (!exact || !dosname::IsValid83(upper[i]) || dosname::IsDeviceName(upper[i])) continue;
    auto [slot, inserted] = byDosName_.emplace(upper[i], static_cast<uint32_t>(links + i));
    if (inserted) {
      shownAsIs[i] = 1;
    } else if (slot->second != kCollided) {
      // With "readme.txt" and "README.TXT" the second one met withdraws the first as well. A third
      // finds the mark already set, so the name is queued for erasure only once.
      shownAsIs[slot->second - links] = 0;
      slot->second = kCollided;
      collidedNames.push_back(upper[i]);
    }
  }
  // Erased only after the whole pass, since an earlier removal would let a third holder pass as
  // unique. The marks must go too, as they are not valid indexes for Find.
  for (const std::string& name : collidedNames) byDosName_.erase(name);
  std::vector<uint32_t> needAlias;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    ListingEntry& entry = entries_[links + i];
    entry.hostName = std::move(hostNames[i]);
    if (shownAsIs[i]) entry.dosName = upper[i];
    else needAlias.push_back(static_cast<uint32_t>(links + i));
  }

  // Second pass: aliases, numbered within each prefix in the sorted order of
  // the host names, skipping numbers whose alias is already taken.
  std::vector<dosname::AliasParts> parts(needAlias.size());
  for (size_t k = 0; k < needAlias.size(); ++k)
    parts[k] = dosname::MakeAliasParts(upper[needAlias[k] - links]);
  std::vector<uint32_t> order(needAlias.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint32_t>(k);
  // Sorting by prefix, then host name makes the numbering independent of the order in which
  // readdir returned the names.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (parts[a].prefix != parts[b].prefix) return parts[a].prefix < parts[b].prefix;
    return entries_[needAlias[a]].hostName < entries_[needAlias[b]].hostName;
  });
  const std::string* groupPrefix = nullptr;
  uint32_t number = 0;
  for (uint32_t k : order) {
    if (groupPrefix == nullptr || *groupPrefix != parts[k].prefix) {
      groupPrefix = &parts[k].prefix;
      number = 0;
    }
    std::string alias;
    // The number carries on within a prefix group: if the alias for 1 is already a name shown as
    // it is, the first entry takes 2 and the next tries 3.
    do {
      alias = dosname::ComposeAlias(parts[k], ++number);
    } while (byDosName_.count(alias) != 0);
    ListingEntry& entry = entries_[needAlias[k]];
    entry.dosName = std::move(alias);
    // Entered at once, so that later aliases, also those of another prefix, are checked against
    // it.
    byDosName_.emplace(entry.dosName, needAlias[k]);
  }
  for (size_t i = links; i < entries_.size(); ++i) entries_[i].fcb = doswild::NameToFcb(entries_[i].dosName);
}

// Expects the component in upper case, as the keys are. DOS names win; only when none fits is the
// upper-cased host name tried, through an index built at the first such miss. Where two host names
// become equal in upper case, that index keeps the earlier entry.
const ListingEntry* DirectoryListing::Find(std::string_view dosComponent) const {
  auto found = byDosName_.find(std::string(dosComponent));
  if (found != byDosName_.end()) return &entries_[found->second];
  if (!upperHostReady_) {
    byUpperHost_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      bool exact = false;
      byUpperHost_.emplace(dosname::UpperCase(dosname::HostToCp437(entries_[i].hostName, exact)),
                           static_cast<uint32_t>(i));
    }
    upperHostReady_ = true;
  }
  auto byHost = byUpperHost_.find(std::string(dosComponent));
  return byHost == byUpperHost_.end() ? nullptr : &entries_[byHost->second];
}

const ListingEntry* DirectoryListing::FindHost(std::string_view hostName) const {
  for (const ListingEntry& entry : entries_)
    if (entry.hostName == hostName) return &entry;
  return nullptr;
}

std::shared_ptr<const DirectoryListing> ListingCache::Get(const std::string& hostDir, bool isRoot) {
  struct stat info {};
  if (stat(hostDir.c_str(), &info) != 0) return nullptr;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  // Taken before the directory is read, so a change made during the reading leaves an older key
  // here and the next request sees the difference.
  Key key{info.st_dev, info.st_ino, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim), info.st_size};
  ++useClock_;
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.hostDir == hostDir && s.isRoot == isRoot; });
  if (slot != slots_.end() && slot->trusted && slot->key == key) {
    slot->lastUse = useClock_;
    return slot->listing;
  }
  auto listing = DirectoryListing::Read(hostDir, isRoot);
  // A failed read returns before any slot is touched.
  if (!listing) return nullptr;
  if (slot == slots_.end()) {
    if (slots_.size() < kCachedDirectories) {
      slot = slots_.emplace(slots_.end());
    } else {
      // All slots are in use, so the one unused for longest gives way.
      slot = std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    }
  }
  slot->hostDir = hostDir;
  slot->isRoot = isRoot;
  slot->key = key;
  // A directory changed very recently could change again without its timestamps moving, and the
  // key would not show it. Such a listing is stored but read again at the next request, until both
  // times lie more than trustAfterNs_ in the past; times in the future count as recent too.
  slot->trusted = std::max(key.modifiedNs, key.changedNs) < NowNs() - trustAfterNs_;
  slot->lastUse = useClock_;
  slot->listing = listing;
  return listing;
}

}  // namespace zent::platform
