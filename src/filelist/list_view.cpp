/*
 * Draws one page of a pick or tag list inside its frame and moves the highlight over it. The page
 * is kept as topEntry_ and the highlight as current_, and each move leaves current_ between
 * topEntry_ and topEntry_ + visible_ - 1. Lines go from DrawnText through DrawLine into video
 * memory. RunListEngine draws the first page, then calls a move for each key or mouse event and
 * renews the scroll arrows before the next one.
 */
#include "filelist/list_view.h"

#include <algorithm>

#include "filelist/directory_listing.h"
#include "filelist/list_window.h"
#include "filelist/real_name_line.h"
#include "filelist/tagging.h"
#include "platform/machine/machine.h"
#include "toolkit/frames.h"

namespace zent::filelist {

namespace {
constexpr uint8_t kTagMark = 16;  // right-pointing triangle
constexpr uint8_t kUpArrow = 24, kDownArrow = 25;

platform::VideoMemory& Screen() { return platform::CurrentMachine().Video(); }

// A tag's place in two cells: " 7", "42", "++" past the numbered places; blank untagged.
std::string PlaceCells(int place) {
  if (place == 0) return "  ";
  // The mark and these two cells have a fixed width, so kNumberedTags must not exceed 99.
  if (place > kNumberedTags) return "++";
  std::string digits = std::to_string(place);
  return digits.size() < 2 ? " " + digits : digits;
}
}  // namespace

// Stores the geometry and draws nothing; DrawFirstPage must run before the moves. The range
// first..last is fixed for the life of the view.
ListView::ListView(const ListWindow& window, bool tagList, int first, int last, ListColors colors)
    : left_(window.left),
      top_(window.top),
      right_(window.right),
      bottom_(window.bottom),
      width_(window.InnerWidth()),
      visible_(window.VisibleLines()),
      frameSet_(window.style & toolkit::framestyle::kSetMask),
      tagList_(tagList),
      first_(first),
      last_(last),
      colors_(colors),
      topEntry_(first),
      current_(first) {}

std::string ListView::DrawnText(int position) const {
  // A tag list's line starts after the mark and the two cells of the tag's
  // place; its own leading blank keeps the place apart from a name that
  // begins with a digit. The last inner column stays free in both kinds.
  int keep = std::max(0, width_ - (tagList_ ? 4 : 1));
  std::string line = RealNamesView() ? RealNameLine(position, keep) : EntryLine(position).str();
  if (static_cast<int>(line.size()) > keep) line.resize(static_cast<size_t>(keep));
  line = runtime::TrimRight(line);
  if (!tagList_) {
    // A pick line is never empty: one character of code 0 stands for a blank one.
    if (line.empty()) line.push_back('\0');
    return line;
  }
  int place = TagPlace(position);
  return static_cast<char>(place != 0 ? kTagMark : ' ') + PlaceCells(place) + line;
}

void ListView::ClearRow(int row, uint8_t attr) {
  for (int column = left_ + 1; column <= right_ - 1; ++column) {
    bool markColumn = tagList_ && column == left_ + 1;
    Screen().Put(row, column, {' ', markColumn ? colors_.mark : attr});
  }
}

void ListView::DrawLine(int position, bool highlighted) {
  int row = RowOf(position);
  // Positions off the page are skipped, so the frame is not overwritten.
  if (row <= top_ || row >= bottom_) return;
  uint8_t attr = highlighted ? colors_.highlight : colors_.normal;
  // The text may be shorter than what stood here, so the whole row is blanked first.
  ClearRow(row, attr);
  std::string text = DrawnText(position);
  int column = left_ + 1;
  for (size_t i = 0; i < text.size() && column <= right_ - 1; ++i, ++column) {
    bool markColumn = tagList_ && i == 0;
    Screen().Put(row, column, {static_cast<uint8_t>(text[i]), markColumn ? colors_.mark : attr});
  }
}

void ListView::ScrollInner(bool up) {
  platform::VideoMemory& screen = Screen();
  int firstRow = top_ + 1, lastRow = bottom_ - 1;
  if (up) {
    // Going down the rows reads each one before it is overwritten; the other direction needs the
    // reverse order. The freed row is left blank for the caller to draw.
    for (int row = firstRow; row < lastRow; ++row)
      for (int column = left_ + 1; column <= right_ - 1; ++column) screen.Put(row, column, screen.At(row + 1, column));
    ClearRow(lastRow, colors_.normal);
  } else {
    for (int row = lastRow; row > firstRow; --row)
      for (int column = left_ + 1; column <= right_ - 1; ++column) screen.Put(row, column, screen.At(row - 1, column));
    ClearRow(firstRow, colors_.normal);
  }
}

void ListView::DrawFirstPage(int start) {
  // std::clamp requires first_ <= last_, so the list must hold at least one entry.
  current_ = std::clamp(start, first_, last_);
  // Puts the highlight near the middle: with 10 lines and start 20 the page begins at 15. Rows
  // past the last entry are not touched here.
  topEntry_ = std::max(first_, current_ - visible_ / 2);
  int bottomEntry = std::min(topEntry_ + visible_ - 1, last_);
  for (int position = topEntry_; position <= bottomEntry; ++position) DrawLine(position, position == current_);
}

void ListView::UpOne() {
  if (current_ <= first_) return;
  // The highlight is taken off before a scroll, which would otherwise copy it along with the row.
  DrawLine(current_, false);
  --current_;
  if (current_ < topEntry_) {
    ScrollInner(false);
    topEntry_ = current_;
  }
  DrawLine(current_, true);
}

void ListView::DownOne() {
  if (current_ >= last_) return;
  DrawLine(current_, false);
  ++current_;
  if (current_ > topEntry_ + visible_ - 1) {
    ScrollInner(true);
    ++topEntry_;
  }
  DrawLine(current_, true);
}

// Ends where repeated DownOne calls would, but draws once. A position at or above the highlight
// changes nothing.
void ListView::DownTo(int position) {
  position = std::min(position, last_);
  if (position <= current_) return;
  // Without a scroll the lines from the old highlight down change; after one
  // the new highlight is the bottom line and every line changes.
  int top = std::max(topEntry_, position - visible_ + 1);
  // With page top 1, 10 lines and the highlight on 4, position 8 redraws 4 to 8, while position 25
  // makes 16 the top and redraws 16 to 25.
  int from = top == topEntry_ ? current_ : top;
  topEntry_ = top;
  current_ = position;
  for (int p = from; p <= position; ++p) DrawLine(p, p == current_);
}

void ListView::Home() {
  // DrawFirstPage draws only rows that have entries, so the old page is blanked first.
  for (int row = top_ + 1; row <= bottom_ - 1; ++row)
    for (int column = left_ + 1; column <= right_ - 1; ++column) Screen().Put(row, column, {' ', colors_.normal});
  DrawFirstPage(first_);
}

// The result tells whether the line holds an entry, not whether the highlight moved;
// HandleListMouse relies on this before it toggles a tag.
bool ListView::MoveToLine(int line) {
  int position = topEntry_ + line - 1;
  if (line < 1 || line > visible_ || position > last_) return false;
  if (position != current_) {
    DrawLine(current_, false);
    current_ = position;
    DrawLine(current_, true);
  }
  return true;
}

void ListView::RedrawCurrent() { DrawLine(current_, true); }

void ListView::RedrawPage() {
  int bottomEntry = std::min(topEntry_ + visible_ - 1, last_);
  for (int position = topEntry_; position <= bottomEntry; ++position) DrawLine(position, position == current_);
}

void ListView::ToggleCurrentTag() {
  // Read before the toggle reverses it. Removing a tag can change the places shown beside other
  // entries, so the whole page is redrawn then.
  bool untagging = EntryTagged(current_);
  ToggleTag(current_);
  if (untagging) RedrawPage();
  else RedrawCurrent();
}

void ListView::DrawScrollIndicators() {
  if (last_ - first_ + 1 <= visible_) return;
  uint8_t vertical = toolkit::VerticalFrameChar(frameSet_);
  bool atTop = topEntry_ == first_ || current_ == first_;
  bool atBottom = topEntry_ + visible_ - 1 >= last_ || current_ == last_;
  // These two frame cells are the ones DefineZones makes clickable. At an end of the list the
  // arrow gives way to the plain frame character.
  Screen().Put(bottom_ - 2, right_, {atTop ? vertical : kUpArrow, colors_.normal});
  Screen().Put(bottom_ - 1, right_, {atBottom ? vertical : kDownArrow, colors_.normal});
}

}  // namespace zent::filelist
