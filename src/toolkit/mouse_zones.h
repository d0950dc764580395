// Mouse hot zones in levels, with event masks, polled together with the
// keyboard; a second left release on the same zone within 5 ticks is a double
// click. The mouse text cursor is kept as state (character, attribute, shown)
// for a back end to overlay; it is never painted into video memory, so saved
// windows and screen contents never carry it.
#pragma once
#include <cstdint>

namespace zent::toolkit {

namespace mouseev {
constexpr uint8_t kLeftPress = 0x01, kLeftRelease = 0x02, kRightPress = 0x04, kRightRelease = 0x08, kLeftDrag = 0x10,
                  kWheelUp = 0x20, kWheelDown = 0x40, kWheel = kWheelUp | kWheelDown,
                  kAnyRelease = kLeftRelease | kRightRelease, kLeftDownOrDrag = kLeftPress | kLeftDrag;
}

constexpr int kDoubleClickTicks = 5;

struct ZoneEvent {
  int zone = 0;      // id given to AddZone
  uint8_t kind = 0;  // one mouseev bit
  int column = 0, row = 0;
  bool doubleClick = false;  // a left release: the second on this zone within 5 ticks
  bool leftDown = false;     // left button still held after this event
};

// Opens and closes a level; zones of lower levels are set aside meanwhile.
// The base level cannot be closed (closing it only empties it).
void OpenZoneLevel();
void CloseZoneLevel();
int ZoneLevel();
// Adds a zone on the current level (1-based inclusive screen cells). Where
// zones overlap, the one added first that takes the event's kind wins.
void AddZone(int id, int left, int top, int right, int bottom, uint8_t mask);
// Removes every zone of the current level.
void ClearZones();
// Events on or off for polling. While off, polling drops what arrives.
void SetMouseEvents(bool on);
bool MouseEventsOn();
// The next mouse event that a zone of the current level takes; events that no
// zone takes (and middle-button events, and motion without the left button)
// are dropped. False when none waits or events are off.
bool PollZoneEvent(ZoneEvent& event);
bool ZoneEventPending();
// Takes and drops every waiting mouse event (a wait for a key alone).
void DropMouseEvents();
// Left button held now, and the pointer's cell.
bool LeftButtonDown();
int MouseColumn();
int MouseRow();
bool MousePresent();
// The mouse text cursor (character and attribute) and its visibility.
void SetMouseTextCursor(uint8_t ch, uint8_t attr);
uint8_t MouseCursorChar();
uint8_t MouseCursorAttr();
void ShowMouse();
void HideMouse();
bool MouseShown();
// Whole mouse state (zones, levels, cursor, events switch) saved on a stack
// and restored from it; restoring with nothing saved changes nothing.
void SaveMouseState();
void RestoreMouseState();

}  // namespace zent::toolkit
