/*
 * Writes an entry's second name over the bottom edge of a list frame and puts the edge back when
 * there is none to show. The constructor copies the edge cells, so the frame must already be drawn
 * by then; later calls take both characters and colours from that copy.
 */
#include "filelist/other_name_edge.h"

#include <algorithm>
#include <string>

#include "filelist/entry_names.h"
#include "platform/machine/machine.h"
#include "runtime/text.h"

namespace zent::filelist {
namespace {

platform::VideoMemory& Screen() { return platform::CurrentMachine().Video(); }

}  // namespace

OtherNameEdge::OtherNameEdge(const ListWindow& window) : row_(window.bottom), left_(window.left), right_(window.right) {
  for (int column = left_ + 1; column <= right_ - 1; ++column) edge_.push_back(Screen().At(row_, column));
}

void OtherNameEdge::Restore() {
  for (int column = left_ + 1; column <= right_ - 1; ++column)
    Screen().Put(row_, column, edge_[static_cast<size_t>(column - left_ - 1)]);
}

void OtherNameEdge::Show(int position, bool realNamesView) {
  // Positions count from 1 and the remembered one starts at 0, so the first call gets past this
  // test.
  if (position == shownPosition_ && realNamesView == shownRealNames_) return;
  shownPosition_ = position;
  shownRealNames_ = realNamesView;
  // Restoring first keeps a shorter name from leaving the ends of a longer one behind.
  Restore();
  std::string dosName = EntryDosName(position);
  std::string host = EntryHostName(position);
  if (host.empty() || host == dosName) return;
  const std::string& other = realNamesView ? dosName : host;
  // A frame character stays at each end, beside the corners, and a blank on
  // each side of the name.
  int width = right_ - left_ - 1;
  std::string text = runtime::CutWithEllipsis(other, static_cast<size_t>(std::max(0, width - 4)));
  if (text.empty()) return;
  text = " " + text + " ";
  // With left 11 and right 31 the width is 19; an 8-character name with its blanks takes 10, so it
  // starts at column 12 + 9 / 2 = 16.
  int column = left_ + 1 + (width - static_cast<int>(text.size())) / 2;
  for (char c : text) {
    platform::Cell cell = edge_[static_cast<size_t>(column - left_ - 1)];
    Screen().Put(row_, column++, {static_cast<uint8_t>(c), cell.attr});
  }
}

}  // namespace zent::filelist
