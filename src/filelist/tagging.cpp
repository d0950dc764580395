/*
 * Applies the tag list to the current entries by passing both from the shared list state.
 * Positions are resolved against the entries present at the time of the call, so tagged names must
 * be fetched while those entries are still loaded.
 */
#include "filelist/tagging.h"

#include "filelist/filelist_state.h"
#include "platform/machine/machine.h"

namespace zent::filelist {

bool EntryTagged(int position) {
  FileListState& state = FileLists();
  return state.tagList.IsTagged(state.entryList, position);
}

int TagPlace(int position) {
  FileListState& state = FileLists();
  return state.tagList.PlaceOf(state.entryList, position, kNumberedTags);
}

void ToggleTag(int position) {
  FileListState& state = FileLists();
  state.tagList.Toggle(platform::CurrentMachine().Heap(), state.entryList, position);
}

int TagCount() { return FileLists().tagList.TagCount(); }

void DropTags() {
  FileListState& state = FileLists();
  state.tagList.Clear(state.entryList);
}

runtime::Text<12> NextTaggedName() {
  FileListState& state = FileLists();
  int position = state.tagList.TakeFirst(state.entryList);
  // TakeFirst gives 0 when no tag is left. The name is looked up only after the tag is gone, so
  // each call uses up one tag.
  if (position < 1 || position > state.entryList.Count()) return {};
  std::string_view name = state.entryList.At(position).Name();
  // A directory's stored name is the marker, "[", the name and "]".
  if (!name.empty() && name[0] == kDirectoryMarker) name = name.substr(2, name.size() >= 3 ? name.size() - 3 : 0);
  return runtime::Text<12>(name);
}

}  // namespace zent::filelist
