// Turning a list spec into the sorted entries of a directory, and
// the display line of any entry. The list is owned here and built anew by
// each PickFile or TagFile call.
#pragma once
#include <string>
#include <string_view>

#include "filelist/list_settings.h"
#include "platform/dos/dos.h"
#include "runtime/text.h"

namespace zent::filelist {

enum class ListKind { kPick, kTag };

// Parses the list spec, frees the previous list (and, for a tag list, the
// previous tags), searches the directory, adds subdirectories on request and sorts.
void BuildEntryList(std::string_view spec, ListKind kind);
// Appends the kept entries of one search of dirPrefix + mask.
void ScanEntries(std::string_view dirPrefix, std::string_view mask, uint8_t attrMask);
// Appends every subdirectory of dirPrefix.
void AddSubdirectories(std::string_view dirPrefix);
// Appends one found entry; on a short heap arena the fatal error 217
// "Insufficient memory" with "[TagFile]" or "[PickFile]" (by the window in use).
bool AddEntry(const platform::SearchRec& found);
// Sorts by stored name (directories first) and sets the start position.
void SortEntries();
// The display line of the entry at a 1-based position, padded to the inner
// width of the window in use; sets CurrentName.
runtime::Text<79> EntryLine(int position);
// Frees every entry (and the tags that point at them).
void FreeEntries();

const ListSettings& CurrentListSettings();
int EntryCount();
int StartIndex();
// The name part of the line built last: the highlighted entry while a list waits.
std::string_view CurrentName();

// The stored name and size-and-date text of an entry (1..EntryCount()).
std::string_view EntryName(int position);
std::string EntryInfo(int position);

}  // namespace zent::filelist
