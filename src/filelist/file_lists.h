// The pick and tag lists as callers use them: set a window and its colours,
// call PickFile or TagFile with a list spec (a mask, then option
// words such as " SIZE&DATE"), and after TagFile fetch the tagged names with
// NextTaggedName in the order in which the user tagged them.
#pragma once
#include <string_view>

#include "filelist/directory_listing.h"
#include "filelist/list_window.h"
#include "filelist/picked_entry.h"
#include "filelist/tagging.h"
#include "runtime/text.h"

namespace zent::filelist {

// Lets the user choose one entry; the chosen name (with the mask's directory
// part, and the mask's extension under NOEXTENSION), empty when nothing was
// chosen. Fills PickedEntry(); the entry list is freed before it returns.
std::string PickFile(std::string_view spec);

// Lets the user tag entries; the number tagged (0 after Esc). The entries and
// tags stay for NextTaggedName until the next list is built.
int TagFile(std::string_view spec);

}  // namespace zent::filelist
