// Tagging in the current tag list, and handing the tagged names back.
#pragma once
#include "runtime/text.h"

namespace zent::filelist {

bool EntryTagged(int position);
// Tags or untags an entry (fatal error 217 "[TagItems]" on a short heap arena).
void ToggleTag(int position);
int TagCount();
// Drops every tag.
void DropTags();

// The name of the first remaining tag, removing that tag: a file's stored name
// or a directory's bare name; empty when no tag remains.
runtime::Text<12> NextTaggedName();

}  // namespace zent::filelist
