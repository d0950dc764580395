#include "filelist/host_name_edge.h"

#include <algorithm>
#include <string>

#include "filelist/directory_listing.h"
#include "filelist/entry_list.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/text.h"

namespace zent::filelist {
namespace {

platform::VideoMemory& Screen() { return platform::CurrentMachine().Video(); }

// The DOS name of an entry as the list holds it, without the directory marks.
std::string DosNameOf(int position) {
  std::string name(EntryName(position));
  if (!name.empty() && name.front() == kDirectoryMarker) name = name.substr(2, name.size() - 3);
  return name;
}

}  // namespace

HostNameEdge::HostNameEdge(const ListWindow& window) : row_(window.bottom), left_(window.left), right_(window.right) {
  for (int column = left_ + 1; column <= right_ - 1; ++column) edge_.push_back(Screen().At(row_, column));
}

void HostNameEdge::Restore() {
  for (int column = left_ + 1; column <= right_ - 1; ++column)
    Screen().Put(row_, column, edge_[static_cast<size_t>(column - left_ - 1)]);
}

void HostNameEdge::Show(int position) {
  if (position == shownPosition_) return;
  shownPosition_ = position;
  Restore();
  std::string dosName = DosNameOf(position);
  std::string host = platform::HostNameOf(CurrentListSettings().dirPrefix + dosName);
  if (host.empty() || host == dosName) return;
  // A frame character stays at each end, beside the corners, and a blank on
  // each side of the name.
  int width = right_ - left_ - 1;
  std::string text = runtime::CutWithEllipsis(host, static_cast<size_t>(std::max(0, width - 4)));
  if (text.empty()) return;
  text = " " + text + " ";
  int column = left_ + 1 + (width - static_cast<int>(text.size())) / 2;
  for (char c : text) {
    platform::Cell cell = edge_[static_cast<size_t>(column - left_ - 1)];
    Screen().Put(row_, column++, {static_cast<uint8_t>(c), cell.attr});
  }
}

}  // namespace zent::filelist
