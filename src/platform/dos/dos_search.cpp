// Find first / find next: the FCB matching of names and the search-attribute
// rule, over a snapshot of the directory's listing taken by find first.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/dos_times.h"

namespace zent::platform {
namespace {

// Searches kept at once; the least recently used one goes first.
constexpr size_t kOpenSearches = 64;
constexpr uint8_t kSelectingBits = dosattr::kDirectory | dosattr::kSystem | dosattr::kHidden | dosattr::kVolume;

void ForgetOldestSearch(DosState& dos) {
  auto oldest = std::min_element(dos.searches.begin(), dos.searches.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  if (oldest != dos.searches.end()) dos.searches.erase(oldest);
}

// A name without wildcards, which names entries by the name rule rather
// than matching them as a pattern; "." and ".." stay patterns.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("*?") == std::string_view::npos;
}

// What a plain name picks in a listing: the entry open would reach, or for
// a name that two or more host names equal ignoring case, each of them (so
// that an "exists?" question never misses a file).
std::vector<const ListingEntry*> PickedBy(const DirectoryListing& listing, std::string_view name) {
  // A device name opens the device, never a file.
  if (dosname::IsDeviceName(name)) return {};
  while (name.size() > 1 && name.back() == '.') name.remove_suffix(1);
  NameMatch match = listing.Match(name);
  if (match.entry != nullptr) return {match.entry};
  if (match.ambiguous) return listing.CaseMatches(name);
  return {};
}

// Moves the search on to its next match from rec.searchPosition.
uint16_t Advance(SearchState& search, SearchRec& rec) {
  const auto& listed = search.listing->Entries();
  size_t count = search.plainName ? search.picked.size() : listed.size();
  std::string hostPath;
  for (size_t i = rec.searchPosition; i < count; ++i) {
    const ListingEntry& entry = search.plainName ? *search.picked[i] : listed[i];
    if (!search.plainName && !doswild::FcbMatches(search.pattern, entry.fcb)) continue;
    int directory = search.directory.Get();
    const char* name = entry.hostName.data();  // ends in a zero byte
    struct stat info {};
    // An entry removed since the listing was taken is no longer there.
    if (fstatat(directory, name, &info, 0) != 0 && fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;
    hostPath = JoinHost(search.hostDir, entry.hostName);
    uint8_t attr = AttributesOf(hostPath, entry.hostName, info, directory);
    if ((attr & kSelectingBits & ~search.searchAttr) != 0) continue;
    rec.attr = attr;
    PackDosDateTime(info.st_mtim.tv_sec, rec.date, rec.time);
    rec.size = S_ISDIR(info.st_mode)
                   ? 0
                   : static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), 0xFFFFFFFFu));
    rec.name = entry.dosName;
    rec.hostName = entry.hostName;
    rec.searchPosition = static_cast<uint32_t>(i + 1);
    return 0;
  }
  rec.searchPosition = static_cast<uint32_t>(count);
  return doserr::kNoMoreFiles;
}

}  // namespace

uint16_t FindFirst(std::string_view pattern, uint8_t searchAttr, SearchRec& rec) {
  DosState& dos = Dos();
  rec.searchId = 0;
  rec.searchPosition = 0;
  std::string_view namePattern = LastComponent(pattern);
  std::string_view directory = pattern.substr(0, pattern.size() - namePattern.size());
  // Exactly the volume-label bit asks for the label alone; no drive has one.
  if ((searchAttr & ~(dosattr::kReadOnly | dosattr::kArchive)) == dosattr::kVolume) return doserr::kNoMoreFiles;
  // "" and "C:" stand for the current directory (of that drive).
  if (directory.empty()) directory = ".";
  ResolvedPath resolved;
  if (Resolve(directory, resolved) != 0) return doserr::kPathNotFound;
  auto listing = dos.listings.Get(resolved.host, resolved.isRoot);
  if (!listing) return doserr::kPathNotFound;
  if (namePattern.empty()) return doserr::kNoMoreFiles;
  UniqueFd directoryFd(open(resolved.host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directoryFd.Get() < 0) return doserr::kPathNotFound;

  if (dos.searches.size() >= kOpenSearches) ForgetOldestSearch(dos);
  uint64_t id = dos.nextSearchId++;
  SearchState& search = dos.searches[id];
  search.listing = std::move(listing);
  search.hostDir = resolved.host;
  search.directory = std::move(directoryFd);
  search.plainName = IsPlainName(namePattern);
  if (search.plainName) search.picked = PickedBy(*search.listing, namePattern);
  else search.pattern = doswild::PatternToFcb(dosname::UpperCase(namePattern));
  search.searchAttr = searchAttr;
  search.lastUse = ++dos.searchClock;
  rec.searchId = id;
  return Advance(search, rec);
}

uint16_t FindNext(SearchRec& rec) {
  DosState& dos = Dos();
  auto found = dos.searches.find(rec.searchId);
  if (found == dos.searches.end()) return doserr::kNoMoreFiles;
  found->second.lastUse = ++dos.searchClock;
  return Advance(found->second, rec);
}

void ForgetCachedListings() { Dos().listings.Clear(); }

void SetListingTrustMargin(int64_t nanoseconds) { Dos().listings.SetTrustMargin(nanoseconds); }

}  // namespace zent::platform
