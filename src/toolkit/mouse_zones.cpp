/*
 * Turns the machine's raw mouse events into events of rectangular screen zones. FillLookahead
 * takes raw events until one hits a zone of the current level and holds it, so that a caller can
 * ask whether an event waits without losing it; Consume then delivers it. Dropped events pass
 * through Consume as well, which keeps the button state right. The settings can be saved and
 * restored as a stack, apart from the event tracking.
 */
#include "toolkit/mouse_zones.h"

#include <optional>
#include <vector>

#include "platform/machine/machine.h"

namespace zent::toolkit {

namespace {

// All four edges belong to the zone; mask holds the event kinds it takes.
struct Zone {
  int id, left, top, right, bottom;
  uint8_t mask;
};

// What SaveMouseState keeps.
struct MouseSettings {
  // Starts with one empty level. The functions below use back() without a check, so the list must
  // never become empty.
  std::vector<std::vector<Zone>> levels{1};
  bool eventsOn = false;
  uint8_t cursorChar = 0x18;
  uint8_t cursorAttr = 0x0F;
  bool shown = false;
};

// The tick is read when the event is taken from the machine, and double clicks are timed by it.
struct RawEvent {
  platform::MouseEvent event;
  uint32_t tick;
};

// Saving and restoring touches settings alone; the lookahead, the button and the last release
// carry on across it.
struct MouseZoneState {
  MouseSettings settings;
  std::vector<MouseSettings> saved;
  std::optional<RawEvent> lookahead;  // the next event, not yet consumed
  bool leftDown = false;              // as of the last consumed event
  int lastReleaseZone = 0;            // zone of the last left release (0: none counts)
  uint32_t lastReleaseTick = 0;
};

MouseZoneState& State() { return platform::Unit<MouseZoneState>(); }

// The event kind as zones see it; 0 for events no zone can take.
uint8_t KindOf(const platform::MouseEvent& e, bool leftDown) {
  using platform::MouseAction;
  using platform::MouseButton;
  switch (e.action) {
    case MouseAction::kPress:
      return e.button == MouseButton::kLeft        ? mouseev::kLeftPress
             : e.button == MouseButton::kRight     ? mouseev::kRightPress
             : e.button == MouseButton::kWheelUp   ? mouseev::kWheelUp
             : e.button == MouseButton::kWheelDown ? mouseev::kWheelDown
                                                   : 0;
    case MouseAction::kRelease:
      return e.button == MouseButton::kLeft    ? mouseev::kLeftRelease
             : e.button == MouseButton::kRight ? mouseev::kRightRelease
                                               : 0;
    // Motion counts as a drag if the event itself names the left button or if the last consumed
    // press has not been released.
    case MouseAction::kMotion: return (e.button == MouseButton::kLeft || leftDown) ? mouseev::kLeftDrag : 0;
  }
  return 0;
}

// The zone of the current level that takes the event; 0 when none does.
int ZoneFor(const MouseZoneState& s, const platform::MouseEvent& e, uint8_t kind) {
  if (kind == 0) return 0;
  // Only the newest level is searched, so opening a level hides the zones below it. Where zones
  // overlap, the one added first wins.
  for (const Zone& z : s.settings.levels.back())
    if ((z.mask & kind) && e.column >= z.left && e.column <= z.right && e.row >= z.top && e.row <= z.bottom)
      return z.id;
  return 0;
}

// Consumes the lookahead event: button tracking and double-click detection.
ZoneEvent Consume(MouseZoneState& s) {
  // The lookahead must be filled. The kind is worked out before leftDown changes, as KindOf needs
  // the state from before this event.
  RawEvent raw = *s.lookahead;
  s.lookahead.reset();
  ZoneEvent out;
  out.kind = KindOf(raw.event, s.leftDown);
  out.zone = ZoneFor(s, raw.event, out.kind);
  out.column = raw.event.column;
  out.row = raw.event.row;
  if (out.kind == mouseev::kLeftPress) s.leftDown = true;
  if (out.kind == mouseev::kLeftRelease) {
    s.leftDown = false;
    // The tick count starts again at midnight. With the last release 3 ticks before it and this
    // one at tick 2, adding a day's ticks and taking the remainder gives 5.
    uint32_t elapsed = (raw.tick + platform::kTicksPerDay - s.lastReleaseTick) % platform::kTicksPerDay;
    // Two releases in the same zone make a double click; releases outside the zones never pair up.
    if (out.zone != 0 && out.zone == s.lastReleaseZone && elapsed <= kDoubleClickTicks) {
      out.doubleClick = true;
      s.lastReleaseZone = 0;  // a third release starts a new pair
    } else {
      s.lastReleaseZone = out.zone;
      s.lastReleaseTick = raw.tick;
    }
  }
  out.leftDown = s.leftDown;
  return out;
}

// Fills the lookahead with the next event a zone takes, dropping the others.
bool FillLookahead(MouseZoneState& s) {
  platform::Machine& machine = platform::CurrentMachine();
  while (true) {
    if (!s.lookahead) {
      platform::MouseEvent e;
      if (!machine.TakeMouseEvent(e)) return false;
      s.lookahead = RawEvent{e, machine.TickCount()};
    }
    // The kept event is tested again on each call, as zones, levels or the events switch may have
    // changed since it was taken.
    if (s.settings.eventsOn) {
      uint8_t kind = KindOf(s.lookahead->event, s.leftDown);
      if (ZoneFor(s, s.lookahead->event, kind) != 0) return true;
    }
    // Consumed rather than just erased, so that a press or release outside the zones still updates
    // leftDown.
    Consume(s);
  }
}

}  // namespace

void OpenZoneLevel() {
  MouseZoneState& s = State();
  s.settings.levels.emplace_back();
}

void CloseZoneLevel() {
  MouseZoneState& s = State();
  // The base level is emptied instead of removed, so one call too many does no more than clear its
  // zones.
  if (s.settings.levels.size() > 1) {
    s.settings.levels.pop_back();
  } else {
    s.settings.levels.back().clear();
  }
}

int ZoneLevel() { return static_cast<int>(State().settings.levels.size()) - 1; }

void AddZone(int id, int left, int top, int right, int bottom, uint8_t mask) {
  State().settings.levels.back().push_back({id, left, top, right, bottom, mask});
}

void ClearZones() { State().settings.levels.back().clear(); }

void SetMouseEvents(bool on) { State().settings.eventsOn = on; }
bool MouseEventsOn() { return State().settings.eventsOn; }

bool ZoneEventPending() { return FillLookahead(State()); }

bool PollZoneEvent(ZoneEvent& event) {
  MouseZoneState& s = State();
  if (!FillLookahead(s)) return false;
  event = Consume(s);
  return true;
}

void DropMouseEvents() {
  MouseZoneState& s = State();
  platform::Machine& machine = platform::CurrentMachine();
  platform::MouseEvent e;
  // The kept event is older than those still in the machine, so it is consumed before another is
  // taken.
  while (s.lookahead || machine.TakeMouseEvent(e)) {
    if (!s.lookahead) s.lookahead = RawEvent{e, machine.TickCount()};
    Consume(s);
  }
}

// Reads the machine's state directly, which may differ from the leftDown of a ZoneEvent while
// events still wait.
bool LeftButtonDown() { return (platform::CurrentMachine().Mouse().buttons & platform::kMouseLeftBit) != 0; }
int MouseColumn() { return platform::CurrentMachine().Mouse().column; }
int MouseRow() { return platform::CurrentMachine().Mouse().row; }
bool MousePresent() { return platform::CurrentMachine().Mouse().present; }

void SetMouseTextCursor(uint8_t ch, uint8_t attr) {
  State().settings.cursorChar = ch;
  State().settings.cursorAttr = attr;
}
uint8_t MouseCursorChar() { return State().settings.cursorChar; }
uint8_t MouseCursorAttr() { return State().settings.cursorAttr; }

void ShowMouse() {
  // Records the request even without a mouse; the pointer itself appears only when one is present.
  State().settings.shown = true;
  platform::CurrentMachine().Mouse().pointerShown = MousePresent();
}
void HideMouse() {
  State().settings.shown = false;
  platform::CurrentMachine().Mouse().pointerShown = false;
}
bool MouseShown() { return State().settings.shown; }

void SaveMouseState() {
  MouseZoneState& s = State();
  s.saved.push_back(s.settings);
}

void RestoreMouseState() {
  MouseZoneState& s = State();
  // A restore without a matching save changes nothing.
  if (s.saved.empty()) return;
  s.settings = std::move(s.saved.back());
  s.saved.pop_back();
  // The pointer lives in the machine, not in the settings, so it has to be brought into line with
  // them.
  platform::CurrentMachine().Mouse().pointerShown = s.settings.shown && MousePresent();
}

}  // namespace zent::toolkit
