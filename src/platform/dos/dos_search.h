// Find first / find next: the FCB matching of names and the search-attribute
// rule, over a snapshot of the directory's listing taken when the search
// starts. The pieces a search is made of, shared by the search one entry at
// a time (FindFirst, FindNext) and the search in one call (FindEach).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_entry_lookup.h"
#include "platform/dos/dos_state.h"

namespace zent::platform {

// Sets up a search of a pattern: its directory's listing and what it looks
// for. 0, 3 (bad directory or drive) or 18 (nothing can match).
uint16_t StartSearch(std::string_view pattern, uint8_t searchAttr, SearchState& search);
// The same, where a pattern that matches every name may leave a directory
// that must be read with its names read and not yet named: search.listing
// is then empty and `pending` ready, and every entry is a candidate (see
// ListingCache::Begin, Finish).
uint16_t StartSearch(std::string_view pattern, uint8_t searchAttr, SearchState& search, PendingListing& pending);
// How many listed entries the search goes through.
size_t SearchCandidates(const SearchState& search);
// The i-th of them, nullptr when its name does not match.
const ListingEntry* SearchCandidate(const SearchState& search, size_t i);
// Looks a candidate up afresh: false when it went away or the search
// attribute leaves it out. The first form is safe on any thread.
bool LookUpCandidate(const SearchState& search, const ListingEntry& entry, XattrSupport& xattrs, EntryFacts& facts);
bool LookUpCandidate(const SearchState& search, const ListingEntry& entry, EntryFacts& facts);
// The same by the entry's host name (followed by a zero byte).
bool LookUpCandidate(const SearchState& search, const char* hostName, XattrSupport& xattrs, EntryFacts& facts);
// The same where the entry was stated for this search already (`stat`):
// only its attributes are read.
bool LookUpCandidate(const SearchState& search, const char* hostName, const EntryStat& stat, XattrSupport& xattrs,
                     EntryFacts& facts);
// Writes a found entry into a search record (its search state untouched).
void FillFound(const ListingEntry& entry, const EntryFacts& facts, SearchRec& rec);

}  // namespace zent::platform
