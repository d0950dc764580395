/*
 * Builds paths from the list's directory prefix and collects tagged names through repeated
 * NextTaggedName calls.
 */
#include "zent/listed_files.h"

#include "filelist/file_lists.h"

namespace zent::app {

std::string ListedPath(std::string_view name) {
  return std::string(filelist::CurrentListSettings().dirPrefix).append(name);
}

std::vector<runtime::Text<12>> TakeTaggedNames(int count) {
  std::vector<runtime::Text<12>> names;
  // A negative count would become a huge size_t; clamped, it gives an empty list.
  names.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) names.push_back(filelist::NextTaggedName());
  return names;
}

}  // namespace zent::app
