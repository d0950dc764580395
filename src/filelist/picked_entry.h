// The directory entry of the name chosen last with PickFile.
#pragma once
#include <cstdint>

#include "runtime/text.h"

namespace zent::filelist {

struct PickedEntryRecord {
  uint8_t attr = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  runtime::Text<12> name;
};

// Cleared (all zero) when PickFile starts.
const PickedEntryRecord& PickedEntry();

}  // namespace zent::filelist
