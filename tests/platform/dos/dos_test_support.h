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

// The first 64 bytes a DOS name opens to, or "error N".
inline std::string OpenedContent(const std::string& dosName) {
  uint16_t handle = 0;
  if (uint16_t code = platform::DosOpen(dosName, platform::OpenMode::kRead, handle))
    return "error " + std::to_string(code);
  char buffer[64];
  uint32_t done = 0;
  platform::DosRead(handle, buffer, sizeof buffer, done);
  platform::DosClose(handle);
  return std::string(buffer, done);
}

}  // namespace zent::testing
