// The host name of the highlighted entry, centred in the bottom edge of the
// list frame whenever it differs from the DOS name the list shows, so that
// files with aliases can be told apart. Cut to the edge with "...".
#pragma once
#include <string>
#include <vector>

#include "filelist/list_window.h"
#include "platform/machine/cell.h"

namespace zent::filelist {

class HostNameEdge {
 public:
  // Keeps the bottom edge of the frame as it is drawn now.
  explicit HostNameEdge(const ListWindow& window);
  // Shows the host name of the entry at a 1-based position, or the bare edge.
  void Show(int position);

 private:
  void Restore();

  int row_, left_, right_;
  std::vector<platform::Cell> edge_;  // columns left_+1 .. right_-1
  int shownPosition_ = 0;
};

}  // namespace zent::filelist
