#include "ui/bar_menu_items.h"

#include <algorithm>

#include "runtime/cp437_case.h"

namespace zent::ui {
namespace {

constexpr uint8_t kJoiningBlank = 255;

// A vertical row is an item when it holds one of these (blank and line-drawing rows are skipped).
bool MarksVerticalItem(uint8_t ch) { return IsLetterChar(ch) || ch == kJoiningBlank; }

// The hot letter from cell `base` on: that cell's character, upper-cased,
// unless exactly one later letter up to `last` has a colour other than its
// own; then that letter. Two or more such letters mark nothing.
uint8_t HotLetter(const platform::VideoMemory& video, int row, int base, int last) {
  uint8_t baseAttr = video.At(row, base).attr;
  int marked = 0, markedCount = 0;
  for (int c = base + 1; c <= last; ++c) {
    platform::Cell cell = video.At(row, c);
    if (IsLetterChar(cell.ch) && cell.attr != baseAttr) {
      marked = c;
      ++markedCount;
    }
  }
  return runtime::UpCase(video.At(row, markedCount == 1 ? marked : base).ch);
}

std::string CellText(const platform::VideoMemory& video, int row, int first, int last) {
  std::string text;
  for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(video.At(row, c).ch));
  return text;
}

std::vector<MenuItem> HorizontalItems(const platform::VideoMemory& video, int left, int row, int right) {
  std::vector<MenuItem> items;
  int column = left;
  while (column <= right && static_cast<int>(items.size()) < kMaxMenuItems) {
    if (!IsItemChar(video.At(row, column).ch)) {
      ++column;
      continue;
    }
    MenuItem item;
    item.row = row;
    item.firstColumn = column;
    while (column + 1 <= right && IsItemChar(video.At(row, column + 1).ch)) ++column;
    item.lastColumn = column;
    item.barFirstColumn = std::max(left, item.firstColumn - 1);
    item.barLastColumn = std::min(right, item.lastColumn + 1);
    item.text = CellText(video, row, item.firstColumn, item.lastColumn);
    item.letter = HotLetter(video, row, item.firstColumn, item.lastColumn);
    items.push_back(std::move(item));
    ++column;
  }
  return items;
}

std::vector<MenuItem> VerticalItems(const platform::VideoMemory& video, int left, int top, int right, int bottom) {
  std::vector<MenuItem> items;
  for (int row = top; row <= bottom && static_cast<int>(items.size()) < kMaxMenuItems; ++row) {
    bool holdsText = false;
    for (int c = left; c <= right && !holdsText; ++c) holdsText = MarksVerticalItem(video.At(row, c).ch);
    if (!holdsText) continue;
    MenuItem item;
    item.row = row;
    item.firstColumn = item.barFirstColumn = left;
    item.lastColumn = item.barLastColumn = right;
    // The row's first letter, unless exactly one later letter is marked by its colour.
    int firstLetter = left;
    while (firstLetter <= right && !IsLetterChar(video.At(row, firstLetter).ch)) ++firstLetter;
    if (firstLetter <= right) item.letter = HotLetter(video, row, firstLetter, right);
    int wordStart = left;
    while (wordStart <= right && !IsItemChar(video.At(row, wordStart).ch)) ++wordStart;
    int wordEnd = wordStart;
    while (wordEnd + 1 <= right && IsItemChar(video.At(row, wordEnd + 1).ch)) ++wordEnd;
    if (wordStart <= right) item.text = CellText(video, row, wordStart, wordEnd);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

bool IsItemChar(uint8_t ch) { return (ch >= 33 && ch <= 175) || ch >= 224; }

bool IsLetterChar(uint8_t ch) { return (ch >= 33 && ch <= 168) || (ch >= 224 && ch <= 240); }

bool HoldsVerticalItem(std::string_view shown) {
  return std::any_of(shown.begin(), shown.end(), [](char ch) { return MarksVerticalItem(static_cast<uint8_t>(ch)); });
}

std::vector<MenuItem> FindMenuItems(const platform::VideoMemory& video, int left, int top, int right, int bottom) {
  if (top == bottom) return HorizontalItems(video, left, top, right);
  return VerticalItems(video, left, top, right, bottom);
}

}  // namespace zent::ui
