// The search in one call: every candidate looked up on the lookup pool,
// the found entries handed on in the listing's order.
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_lookup_pool.h"
#include "platform/dos/dos_search.h"

namespace zent::platform {

uint16_t FindEach(std::string_view pattern, uint8_t searchAttr, const std::function<bool(const SearchRec&)>& found) {
  SearchState search;
  if (uint16_t code = StartSearch(pattern, searchAttr, search); code != 0) return code;
  XattrSupport& xattrs = Dos().xattrs;
  const SearchState& started = search;
  SearchRec rec;
  bool any = false;
  LookupPool::Run(
      SearchCandidates(started),
      [&](size_t i, EntryFacts& facts) {
        const ListingEntry* entry = SearchCandidate(started, i);
        return entry != nullptr && LookUpCandidate(started, *entry, xattrs, facts);
      },
      [&](size_t i, const EntryFacts& facts) {
        FillFound(*SearchCandidate(started, i), facts, rec);
        any = true;
        return found(rec);
      });
  return any ? doserr::kOk : doserr::kNoMoreFiles;
}

}  // namespace zent::platform
