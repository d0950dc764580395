// What an open list shows: the page of entries in the window, the highlight
// bar, tag marks with each tag's place in the tagging order, scroll
// indicators, and the moves that keys, the mouse and the first-letter search
// make. Lines show the DOS names or, in the real-names view, the host names.
// Only the visible lines are ever drawn.
#pragma once
#include <cstdint>
#include <string>

#include "filelist/list_window.h"

namespace zent::filelist {

struct ListColors {
  uint8_t normal = 0x07;
  uint8_t highlight = 0x70;
  uint8_t mark = 0x07;  // the tag-mark column of a tag list
};

class ListView {
 public:
  ListView(const ListWindow& window, bool tagList, int first, int last, ListColors colors);

  // Draws the first page around the start entry and highlights it.
  void DrawFirstPage(int start);
  void UpOne();
  void DownOne();
  // Moves the highlight down to a later position (at most the last), leaving
  // the window as that many DownOne calls would, but drawing each line once.
  void DownTo(int position);
  // Clears the inner area, draws the first page from the first entry and highlights it.
  void Home();
  // Moves the highlight to visible line i (1..V); false when the line shows no entry.
  bool MoveToLine(int line);
  // Redraws the highlighted line (after its tag changed).
  void RedrawCurrent();
  // Redraws every visible line in place (after the view or the tag places changed).
  void RedrawPage();
  // Tags or untags the highlighted entry and redraws what that changes: its
  // line, and after an untag the places of the later tags.
  void ToggleCurrentTag();
  // The arrows at the right edge when there are more entries than lines.
  void DrawScrollIndicators();

  // The text of an entry's line as drawn: its line (DOS or real-names view)
  // cut to the window; in a tag list the tag mark (or a blank) and the two
  // cells of the tag's place (right-aligned, "++" past 99, blank untagged) in
  // front. A pick list's empty line is a single code 0.
  std::string DrawnText(int position) const;

  int Current() const { return current_; }
  int First() const { return first_; }
  int Last() const { return last_; }
  int Visible() const { return visible_; }
  bool TagList() const { return tagList_; }

 private:
  void DrawLine(int position, bool highlighted);
  void ClearRow(int row, uint8_t attr);
  // Moves the inner rows one up (the bottom row blank) or one down (the top row blank).
  void ScrollInner(bool up);
  int RowOf(int position) const { return top_ + 1 + position - topEntry_; }

  int left_, top_, right_, bottom_;
  int width_, visible_;
  uint8_t frameSet_;
  bool tagList_;
  int first_, last_;
  ListColors colors_;
  int topEntry_;
  int current_;
};

}  // namespace zent::filelist
