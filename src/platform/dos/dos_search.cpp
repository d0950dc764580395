#include "platform/dos/dos_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>

#include "platform/dos/dos_host_files.h"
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
  size_t count = SearchCandidates(search);
  EntryFacts facts;
  for (size_t i = rec.searchPosition; i < count; ++i) {
    const ListingEntry* entry = SearchCandidate(search, i);
    if (entry == nullptr || !LookUpCandidate(search, *entry, facts)) continue;
    FillFound(*entry, facts, rec);
    rec.searchPosition = static_cast<uint32_t>(i + 1);
    return 0;
  }
  rec.searchPosition = static_cast<uint32_t>(count);
  return doserr::kNoMoreFiles;
}

// A pattern that every name matches ("*.*", "*", "????????.???").
bool MatchesEverything(const doswild::FcbName& pattern) {
  return std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '?'; });
}

uint16_t Start(std::string_view pattern, uint8_t searchAttr, SearchState& search, PendingListing* pending) {
  DosState& dos = Dos();
  std::string_view namePattern = LastComponent(pattern);
  std::string_view directory = pattern.substr(0, pattern.size() - namePattern.size());
  // Exactly the volume-label bit asks for the label alone; no drive has one.
  if ((searchAttr & ~(dosattr::kReadOnly | dosattr::kArchive)) == dosattr::kVolume) return doserr::kNoMoreFiles;
  // "" and "C:" stand for the current directory (of that drive).
  if (directory.empty()) directory = ".";
  ResolvedPath resolved;
  if (uint16_t code = Resolve(directory, resolved); code != 0)
    return code == doserr::kTooManyOpenFiles ? code : doserr::kPathNotFound;
  bool plainName = IsPlainName(namePattern);
  doswild::FcbName fcbPattern{};
  if (!namePattern.empty() && !plainName) fcbPattern = doswild::PatternToFcb(dosname::UpperCase(namePattern));
  bool mayWait = pending != nullptr && !namePattern.empty() && !plainName && MatchesEverything(fcbPattern);
  std::shared_ptr<const DirectoryListing> listing;
  if (mayWait) listing = dos.listings.Begin(resolved.host, resolved.isRoot, *pending);
  else listing = dos.listings.Get(resolved.host, resolved.isRoot);
  if (!listing && !(mayWait && pending->Ready()))
    return errno == EMFILE || errno == ENFILE ? doserr::kTooManyOpenFiles : doserr::kPathNotFound;
  if (namePattern.empty()) return doserr::kNoMoreFiles;
  UniqueFd directoryFd(HostOpen(resolved.host, O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directoryFd.Get() < 0)
    return errno == EMFILE || errno == ENFILE ? doserr::kTooManyOpenFiles : doserr::kPathNotFound;
  search.listing = std::move(listing);
  search.hostDir = resolved.host;
  search.directory = std::move(directoryFd);
  search.plainName = plainName;
  if (search.plainName) search.picked = PickedBy(*search.listing, namePattern);
  else search.pattern = fcbPattern;
  search.searchAttr = searchAttr;
  return 0;
}

}  // namespace

uint16_t StartSearch(std::string_view pattern, uint8_t searchAttr, SearchState& search) {
  return Start(pattern, searchAttr, search, nullptr);
}

uint16_t StartSearch(std::string_view pattern, uint8_t searchAttr, SearchState& search, PendingListing& pending) {
  return Start(pattern, searchAttr, search, &pending);
}

size_t SearchCandidates(const SearchState& search) {
  return search.plainName ? search.picked.size() : search.listing->Entries().size();
}

const ListingEntry* SearchCandidate(const SearchState& search, size_t i) {
  if (search.plainName) return search.picked[i];
  const ListingEntry& entry = search.listing->Entries()[i];
  return doswild::FcbMatches(search.pattern, doswild::NameToFcb(entry.dosName)) ? &entry : nullptr;
}

bool LookUpCandidate(const SearchState& search, const char* hostName, const EntryStat& stat, XattrSupport& xattrs,
                     EntryFacts& facts) {
  if (!FactsOfEntry(stat, search.directory.Get(), search.hostDir, hostName, xattrs, facts)) return false;
  return (facts.attr & kSelectingBits & ~search.searchAttr) == 0;
}

bool LookUpCandidate(const SearchState& search, const char* hostName, XattrSupport& xattrs, EntryFacts& facts) {
  // An entry removed since the listing was taken (or a link that now leads
  // nowhere) is no longer there.
  EntryStat stat;
  return StatEntry(search.directory.Get(), hostName, stat) && LookUpCandidate(search, hostName, stat, xattrs, facts);
}

bool LookUpCandidate(const SearchState& search, const ListingEntry& entry, XattrSupport& xattrs, EntryFacts& facts) {
  return LookUpCandidate(search, entry.hostName.data(), xattrs, facts);
}

bool LookUpCandidate(const SearchState& search, const ListingEntry& entry, EntryFacts& facts) {
  return LookUpCandidate(search, entry, Dos().xattrs, facts);
}

void FillFound(const ListingEntry& entry, const EntryFacts& facts, SearchRec& rec) {
  rec.attr = facts.attr;
  PackDosDateTime(static_cast<time_t>(facts.modified), rec.date, rec.time);
  rec.size = facts.size;
  rec.name = entry.dosName;
  rec.hostName = entry.hostName.View();
}

uint16_t FindFirst(std::string_view pattern, uint8_t searchAttr, SearchRec& rec) {
  DosState& dos = Dos();
  rec.searchId = 0;
  rec.searchPosition = 0;
  SearchState search;
  if (uint16_t code = StartSearch(pattern, searchAttr, search); code != 0) return code;
  if (dos.searches.size() >= kOpenSearches) ForgetOldestSearch(dos);
  uint64_t id = dos.nextSearchId++;
  SearchState& kept = dos.searches[id] = std::move(search);
  kept.lastUse = ++dos.searchClock;
  rec.searchId = id;
  return Advance(kept, rec);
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
