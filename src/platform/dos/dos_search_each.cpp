// The search in one call: every candidate looked up on the lookup pool,
// the found entries handed on in the listing's order. A directory read
// afresh for a pattern that matches every name is looked up while its names
// are made: the lookups need only the host names, and on a few cores the
// naming of a large directory would otherwise keep the others waiting.
#include <algorithm>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_lookup_pool.h"
#include "platform/dos/dos_search.h"

namespace zent::platform {
namespace {

// How far the lookups may run ahead while the names are made: the results
// wait in the pool's ring, 32 bytes an entry.
constexpr size_t kAheadWhileNaming = size_t{1} << 17;

}  // namespace

uint16_t FindEach(std::string_view pattern, uint8_t searchAttr, const std::function<bool(const SearchRec&)>& found) {
  SearchState search;
  PendingListing pending;
  if (uint16_t code = StartSearch(pattern, searchAttr, search, pending); code != 0) return code;
  DosState& dos = Dos();
  XattrSupport& xattrs = dos.xattrs;
  SearchRec rec;
  bool any = false;
  auto consume = [&](size_t i, const EntryFacts& facts) {
    FillFound(*SearchCandidate(search, i), facts, rec);
    any = true;
    return found(rec);
  };
  if (search.listing) {
    const SearchState& started = search;
    LookupPool::Run(
        SearchCandidates(started),
        [&](size_t i, EntryFacts& facts) {
          const ListingEntry* entry = SearchCandidate(started, i);
          return entry != nullptr && LookUpCandidate(started, *entry, xattrs, facts);
        },
        consume);
  } else {
    // Every entry is a candidate; the pool threads read only the pending
    // host names, which stay where they are, and the search's open directory.
    // An entry the reading of the names had to stat (its type untold) is
    // not stated twice for one search.
    const PendingListing& names = pending;
    const SearchState& started = search;
    LookupPool::Run(
        names.Count(),
        [&](size_t i, EntryFacts& facts) {
          const EntryStat* stat = names.LookedUp(i);
          return stat != nullptr ? LookUpCandidate(started, names.HostName(i), *stat, xattrs, facts)
                                 : LookUpCandidate(started, names.HostName(i), xattrs, facts);
        },
        consume, [&] { search.listing = dos.listings.Finish(names); }, std::min(names.Count(), kAheadWhileNaming));
  }
  return any ? doserr::kOk : doserr::kNoMoreFiles;
}

}  // namespace zent::platform
