// Helpers shared by the DOS service tests: what a search shows, as names.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace zent::testing {

// Every name a search returns, in the order it returns them.
inline std::vector<std::string> SearchNames(const std::string& pattern, uint8_t attr) {
  std::vector<std::string> names;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst(pattern, attr, rec); code == 0; code = platform::FindNext(rec))
    names.push_back(rec.name);
  return names;
}

inline std::vector<std::string> SortedSearchNames(const std::string& pattern, uint8_t attr) {
  std::vector<std::string> names = SearchNames(pattern, attr);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zent::testing
