// The module state of the file lists, kept in the current machine.
#pragma once
#include <functional>

#include "filelist/entry_list.h"
#include "filelist/list_settings.h"
#include "filelist/list_window.h"
#include "filelist/picked_entry.h"
#include "filelist/tag_list.h"
#include "runtime/text.h"

namespace zent::filelist {

struct FileListState {
  // Listing: the parsed list spec, the entries and the start position.
  ListSettings settings;
  EntryList entryList;
  int startIndex = 1;
  runtime::Text<12> currentName;
  // The window in use: the tag window while TagFile runs, else the pick window.
  bool tagWindowInUse = false;

  // Lists: window descriptors, tags, the last pick, the global switches.
  ListWindow pickWindow;
  ListWindow tagWindow;
  TagList tagList;
  PickedEntryRecord pickedEntry;
  bool listArrowExit = false;
  bool realNamesView = false;
  std::function<void()> hotKeyProc;

  ListWindow& WindowInUse() { return tagWindowInUse ? tagWindow : pickWindow; }
};

FileListState& FileLists();

}  // namespace zent::filelist
