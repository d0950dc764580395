// One open list as the engine's parts share it: the view, the window, the
// kind of list and the mouse's drag state.
#pragma once
#include "filelist/list_view.h"
#include "filelist/list_window.h"
#include "toolkit/mouse_zones.h"

namespace zent::filelist {

// Mouse regions of an open list; lines are 1..V.
namespace listzone {
constexpr int kWindow = 1001, kUpArrow = 1002, kDownArrow = 1003, kAbove = 1004, kBelow = 1005;
}

struct ListSession {
  const ListWindow& window;
  ListView& view;
  bool tagList;
  // The left button went down on a line and is still held.
  bool dragState = false;
};

// Acts on one mouse event; returns 13 (Enter) for a double click, 27 (Esc) for
// the right button, else 0.
int HandleListMouse(ListSession& session, const toolkit::ZoneEvent& event);

// The first-letter search for a typed code (already upper-cased).
bool StartsSearch(int code);
void FirstLetterSearch(ListView& view, int code);

}  // namespace zent::filelist
