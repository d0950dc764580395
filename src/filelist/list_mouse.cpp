#include <functional>

#include "filelist/list_session.h"
#include "platform/machine/machine.h"

namespace zent::filelist {

namespace {
// Tick pairs (changes of the tick counter's lowest bit from 1 to 0) between two readings.
int TickPairsBetween(uint32_t before, uint32_t after) {
  if (after < before) return 1;  // midnight: the count went back to 0
  return static_cast<int>(after / 2 - before / 2);
}

// Moves one line at a time while `held` stays true: after two tick pairs, then
// once per tick pair, and once more when the button is let go or leaves.
void RepeatWhileHeld(ListView& view, bool up, const std::function<bool()>& held) {
  platform::Machine& machine = platform::CurrentMachine();
  auto move = [&] { up ? view.UpOne() : view.DownOne(); };
  uint32_t previous = machine.TickCount();
  int pairs = 0, moves = 0;
  while (true) {
    // Keys typed meanwhile wait in the buffer for the list; the release behind them still comes.
    machine.IdleForMouse();
    // Events while the button is held only carry the pointer along.
    toolkit::ZoneEvent ignored;
    while (toolkit::PollZoneEvent(ignored)) {
    }
    if (!held()) break;
    uint32_t now = machine.TickCount();
    pairs += TickPairsBetween(previous, now);
    previous = now;
    for (; moves < pairs - 1; ++moves) move();
  }
  move();
}

bool HeldOnCell(int column, int row) {
  return toolkit::LeftButtonDown() && toolkit::MouseColumn() == column && toolkit::MouseRow() == row;
}
}  // namespace

int HandleListMouse(ListSession& session, const toolkit::ZoneEvent& event) {
  const ListWindow& window = session.window;
  ListView& view = session.view;
  using namespace toolkit::mouseev;
  if (event.zone >= 1 && event.zone <= view.Visible()) {
    if (event.kind == kLeftPress || event.kind == kLeftDrag) {
      view.MoveToLine(event.zone);
      session.dragState = event.leftDown;
      return 0;
    }
    if (event.kind != kLeftRelease) return 0;
    session.dragState = false;
    if (!view.MoveToLine(event.zone)) return 0;
    if (session.tagList) view.ToggleCurrentTag();
    return event.doubleClick ? 13 : 0;
  }
  switch (event.zone) {
    case listzone::kWindow:
      // A wheel notch over the window moves one line, as the arrow cells do.
      if (event.kind == kWheelUp) view.UpOne();
      if (event.kind == kWheelDown) view.DownOne();
      return event.kind == kRightPress ? 27 : 0;
    case listzone::kUpArrow:
      RepeatWhileHeld(view, true, [&] { return HeldOnCell(window.right, window.bottom - 2); });
      return 0;
    case listzone::kDownArrow:
      RepeatWhileHeld(view, false, [&] { return HeldOnCell(window.right, window.bottom - 1); });
      return 0;
    case listzone::kAbove:
    case listzone::kBelow:
      if (session.dragState && toolkit::LeftButtonDown()) {
        bool above = event.zone == listzone::kAbove;
        RepeatWhileHeld(view, above, [&] {
          return toolkit::LeftButtonDown() &&
                 (above ? toolkit::MouseRow() <= window.top : toolkit::MouseRow() >= window.bottom);
        });
      }
      session.dragState = false;
      return 0;
    default: return 0;
  }
}

}  // namespace zent::filelist
