// A list spec (a mask, then option words) and what it parses to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace zent::filelist {

// The part of a list spec that is used; longer texts are cut.
constexpr size_t kListSpecCapacity = 79;
using ListSpec = runtime::Text<kListSpecCapacity>;

struct ListSettings {
  runtime::Text<79> mask;            // the search pattern (before the first blank)
  std::string dirPrefix;             // put in front of the mask, never cut; empty: the current directory
  uint8_t attrMask = 0;              // attribute bits asked for by the attribute words
  bool noExtension = false;          // NOEXTENSION
  bool normalFiles = false;          // NORMAL
  bool showSizeDate = false;         // SIZE&DATE
  bool addDirectories = false;       // ADDDIRECTORIES
  runtime::Text<79> seed;            // SEED= value
  runtime::Text<80> savedExtension;  // with NOEXTENSION: the mask from its first "."
};

// Cuts, trims and upper-cases the list spec and reads its mask and option
// words (each found by plain substring search after the mask). The directory
// prefix is left empty: it depends on the kind of list (see BuildEntryList).
ListSettings ParseListSpec(std::string_view spec);

}  // namespace zent::filelist
