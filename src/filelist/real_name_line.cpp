#include "filelist/real_name_line.h"

#include <algorithm>
#include <string_view>

#include "filelist/directory_listing.h"
#include "filelist/entry_list.h"
#include "filelist/entry_names.h"
#include "runtime/text.h"

namespace zent::filelist {

namespace {
// With size and date, the DOS name is padded to 15 columns and the size takes
// 9 more; the time stamp, the last 15 characters of the size-and-date text,
// follows after a blank.
constexpr int kNameAndSizeColumns = 15 + 9;
constexpr size_t kStampLength = 15;

// A name cut to `width` characters, its last one "~" when it is longer.
std::string FitName(std::string_view name, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(name.size()) <= width) return std::string(name);
  return std::string(name.substr(0, static_cast<size_t>(width - 1))) + "~";
}
}  // namespace

std::string RealNameLine(int position, int room) {
  const ListSettings& settings = CurrentListSettings();
  std::string name = EntryHostName(position);
  if (name.empty()) name = EntryDosName(position);
  std::string_view stored = EntryName(position);
  bool directory = !stored.empty() && stored.front() == kDirectoryMarker;
  int field = room - 1;
  if (settings.showSizeDate) field = std::min(field, kNameAndSizeColumns);
  std::string s = directory ? std::string("[").append(FitName(name, field - 2)).append("]") : FitName(name, field);
  if (settings.showSizeDate && !directory) {
    std::string info = EntryInfo(position);
    std::string_view stamp = std::string_view(info).substr(info.size() - std::min(info.size(), kStampLength));
    s = runtime::PadRight(s, kNameAndSizeColumns) + " " + std::string(stamp);
  }
  return " " + s;
}

}  // namespace zent::filelist
