// Tagging in the current tag list, and handing the tagged names back.
#pragma once
#include "runtime/text.h"

namespace zent::filelist {

bool EntryTagged(int position);
// The largest tag place a list shows as a number; later tags show as "++".
constexpr int kNumberedTags = 99;
// The place of an entry in the tagging order: 1..kNumberedTags, kNumberedTags
// + 1 for any later tag, 0 when the entry is not tagged.
int TagPlace(int position);
// Tags or untags an entry (fatal error 217 "[TagItems]" on a short heap arena).
void ToggleTag(int position);
int TagCount();
// Drops every tag.
void DropTags();

// The name of the first remaining tag, removing that tag: a file's stored name
// or a directory's bare name; empty when no tag remains.
runtime::Text<12> NextTaggedName();

}  // namespace zent::filelist
