// The files of the tag list as the combine, Print and the quick view open
// them: each name in the directory that the list showed (the mask's
// directory), never a file of the same name elsewhere.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"

namespace zent::app {

// The DOS path of an entry of the list built last: the mask's directory
// part, as given, before the name.
std::string ListedPath(std::string_view name);

// All `count` tagged names, in tagging order, taken from the tag list at once.
std::vector<runtime::Text<12>> TakeTaggedNames(int count);

}  // namespace zent::app
