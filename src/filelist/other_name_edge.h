// The other name of the highlighted entry, centred in the bottom edge of the
// list frame whenever it differs from the name the list shows: the host name
// in the DOS view, the DOS name in the real-names view, so that both names of
// an entry are always at hand. Cut to the edge with "...".
#pragma once
#include <vector>

#include "filelist/list_window.h"
#include "platform/machine/cell.h"

namespace zent::filelist {

class OtherNameEdge {
 public:
  // Keeps the bottom edge of the frame as it is drawn now.
  explicit OtherNameEdge(const ListWindow& window);
  // Shows the other name of the entry at a 1-based position for the view the
  // list is in, or the bare edge.
  void Show(int position, bool realNamesView);

 private:
  void Restore();

  int row_, left_, right_;
  std::vector<platform::Cell> edge_;  // columns left_+1 .. right_-1
  int shownPosition_ = 0;
  bool shownRealNames_ = false;
};

}  // namespace zent::filelist
