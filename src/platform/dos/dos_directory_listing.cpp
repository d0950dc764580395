#include "platform/dos/dos_directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"

namespace zent::platform {
namespace {

constexpr size_t kCachedDirectories = 8;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// Only regular files and directories are entries (a link counts as what it
// leads to): a FIFO, socket or device is never listed, so nothing opens one.
bool IsEntry(DIR* dir, const dirent* entry) {
  if (entry->d_type == DT_REG || entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

}  // namespace

std::shared_ptr<const DirectoryListing> DirectoryListing::Read(const std::string& hostDir, bool isRoot,
                                                               const std::shared_ptr<GivenNames>& given) {
  DIR* dir = HostOpenDir(hostDir);
  if (dir == nullptr) return nullptr;
  // The names go straight into the given names (a name given before is not
  // kept twice), so that a large directory's names are held once only.
  std::vector<std::string_view> names;
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    if (!IsEntry(dir, entry)) {
      errno = 0;
      continue;
    }
    std::string_view hostName(name);
    std::string_view kept = given->Of(hostName).hostName;
    names.push_back(kept.empty() ? given->Keep(hostName) : kept);
  }
  int readError = errno;
  closedir(dir);
  if (readError != 0) {
    errno = readError;
    return nullptr;
  }
  auto listing = std::make_shared<DirectoryListing>();
  listing->given_ = given;
  listing->AssignNames(std::move(names), isRoot, *given);
  return listing;
}

void DirectoryListing::AssignNames(std::vector<std::string_view> hostNames, bool isRoot, GivenNames& given) {
  size_t links = isRoot ? 0 : 2;
  entries_.resize(links + hostNames.size());
  byDosName_.Reserve(entries_.size(), DosNameOf());
  byHostName_.Reserve(entries_.size(), HostNameOf());
  if (!isRoot) {
    for (const char* link : {".", ".."}) {
      ListingEntry& entry = entries_[link[1] == 0 ? 0 : 1];
      entry.hostName = link;
      entry.dosName = link;
      entry.fcb = doswild::NameToFcb(link);
    }
  }

  // The host name of an entry with its length at hand, while the names are named.
  auto hostOf = [&](uint32_t i) -> std::string_view { return i < links ? entries_[i].hostName : hostNames[i - links]; };

  // First: host names that were given a name earlier in the run keep it.
  std::vector<uint32_t> fresh;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    uint32_t index = static_cast<uint32_t>(links + i);
    ListingEntry& entry = entries_[index];
    entry.hostName = hostNames[i];
    byHostName_.Insert(index, hostNames[i], hostOf);
    std::string_view keptName = given.NameOf(hostNames[i]);
    if (!keptName.empty() && byDosName_.Find(keptName, DosNameOf()) == NameIndex::kNone) {
      entry.dosName = keptName;
      byDosName_.Insert(index, entry.dosName, DosNameOf());
    } else {
      fresh.push_back(index);
    }
  }
  // Then new host names that are valid 8.3 once upper-cased: shown as they
  // are when no other entry has that form and no other host name held it in
  // the run; a form met twice among them gives all its holders aliases.
  // Upper-case forms that may be shown as they are, 8.3 and so short; empty
  // for the others, whose form is made again for their alias.
  std::vector<ShortName> upper(fresh.size());
  auto upperOf = [&upper](uint32_t k) -> std::string_view { return upper[k]; };
  NameIndex asIs;
  asIs.Reserve(fresh.size(), upperOf);
  std::vector<bool> collided(fresh.size());
  for (size_t k = 0; k < fresh.size(); ++k) {
    std::string_view hostName = hostOf(fresh[k]);
    bool exact = false;
    std::string form = dosname::UpperCase(dosname::HostToCp437(hostName, exact));
    if (!exact || !dosname::IsValid83(form) || dosname::IsDeviceName(form)) continue;
    upper[k] = form;
    if (byDosName_.Find(form, DosNameOf()) != NameIndex::kNone) continue;
    std::string_view holder = given.HolderOf(form);
    if (!holder.empty() && holder != hostName) continue;
    if (!asIs.Insert(static_cast<uint32_t>(k), upper[k], upperOf)) collided[asIs.Find(upper[k], upperOf)] = true;
  }
  std::vector<uint32_t> needAlias;
  for (size_t k = 0; k < fresh.size(); ++k) {
    if (!collided[k] && !std::string_view(upper[k]).empty() && asIs.Find(upper[k], upperOf) == k) {
      entries_[fresh[k]].dosName = upper[k];
      byDosName_.Insert(fresh[k], entries_[fresh[k]].dosName, DosNameOf());
    } else {
      needAlias.push_back(static_cast<uint32_t>(k));
    }
  }
  asIs = {};
  std::vector<bool>().swap(collided);

  // Last the aliases, numbered within each prefix in the sorted order of the
  // host names, on from the last number the prefix was given in the run and
  // past every name in use now or given before.
  std::vector<dosname::AliasParts> parts(needAlias.size());
  for (size_t a = 0; a < needAlias.size(); ++a) {
    std::string_view form = upper[needAlias[a]];
    bool exact = false;
    parts[a] = dosname::MakeAliasParts(
        form.empty() ? dosname::UpperCase(dosname::HostToCp437(hostOf(fresh[needAlias[a]]), exact))
                     : std::string(form));
  }
  std::vector<ShortName>().swap(upper);
  std::vector<uint32_t> order(needAlias.size());
  for (size_t a = 0; a < order.size(); ++a) order[a] = static_cast<uint32_t>(a);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (parts[a].Prefix() != parts[b].Prefix()) return parts[a].Prefix() < parts[b].Prefix();
    return hostOf(fresh[needAlias[a]]) < hostOf(fresh[needAlias[b]]);
  });
  // The sorted order holds each prefix's aliases together: its number is
  // looked up once.
  std::string_view lastPrefix;
  uint32_t* lastNumber = nullptr;
  for (uint32_t a : order) {
    if (lastNumber == nullptr || parts[a].Prefix() != lastPrefix) {
      lastPrefix = parts[a].Prefix();
      lastNumber = &given.LastNumber(std::string(lastPrefix));
    }
    uint32_t& number = *lastNumber;
    std::string alias;
    do {
      alias = dosname::ComposeAlias(parts[a], ++number);
    } while (byDosName_.Find(alias, DosNameOf()) != NameIndex::kNone || !given.HolderOf(alias).empty());
    uint32_t index = fresh[needAlias[a]];
    entries_[index].dosName = std::move(alias);
    byDosName_.Insert(index, entries_[index].dosName, DosNameOf());
  }
  given.Reserve(fresh.size());
  for (uint32_t index : fresh) given.Give(hostOf(index), entries_[index].dosName);
  for (size_t i = links; i < entries_.size(); ++i) entries_[i].fcb = doswild::NameToFcb(entries_[i].dosName);
}

NameMatch DirectoryListing::Match(std::string_view component) const {
  constexpr uint32_t kAmbiguous = UINT32_MAX;
  std::string upper = dosname::UpperCase(component);
  if (uint32_t found = byDosName_.Find(upper, DosNameOf()); found != NameIndex::kNone) return {&entries_[found], false};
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
  if (HostStat(hostDir, directory) != 0 || !S_ISDIR(directory.st_mode)) return {};
  std::string path = hostDir == "/" ? "/" + hostName : hostDir + "/" + hostName;
  if (HostStat(path, entry) != 0 || (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode))) return {};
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

std::shared_ptr<const DirectoryListing> ListingCache::Get(const std::string& hostDir, bool isRoot) {
  struct stat info {};
  if (HostStat(hostDir, info) != 0) return nullptr;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  Key key{info.st_dev, info.st_ino, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim), info.st_size};
  ++useClock_;
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.hostDir == hostDir && s.isRoot == isRoot; });
  if (slot != slots_.end() && slot->trusted && slot->key == key) {
    slot->lastUse = useClock_;
    return slot->listing;
  }
  std::shared_ptr<GivenNames>& given = given_[static_cast<uint64_t>(info.st_dev)][static_cast<uint64_t>(info.st_ino)];
  if (!given) given = std::make_shared<GivenNames>();
  auto listing = DirectoryListing::Read(hostDir, isRoot, given);
  if (!listing) return nullptr;
  if (slot == slots_.end()) {
    if (slots_.size() < kCachedDirectories) {
      slot = slots_.emplace(slots_.end());
    } else {
      slot = std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    }
  }
  slot->hostDir = hostDir;
  slot->isRoot = isRoot;
  slot->key = key;
  slot->trusted = std::max(key.modifiedNs, key.changedNs) < NowNs() - trustAfterNs_;
  slot->lastUse = useClock_;
  slot->listing = listing;
  return listing;
}

}  // namespace zent::platform
