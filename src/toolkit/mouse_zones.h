// Mouse hot zones in levels, with event masks, polled together with the
// keyboard; a second left release on the same zone within 5 ticks is a double click.
#pragma once
#include <cstdint>

namespace zent::toolkit {

namespace mouseev {
constexpr uint8_t kLeftPress = 0x01, kLeftRelease = 0x02, kRightPress = 0x04, kRightRelease = 0x08,
                  kLeftDrag = 0x10, kAnyRelease = kLeftRelease | kRightRelease;
}

struct ZoneEvent {
  int zone = 0;        // id given to AddZone; 0 when the event fell on no zone
  uint8_t kind = 0;    // one mouseev bit
  int column = 0, row = 0;
  bool doubleClick = false;
  bool leftDown = false;  // left button still held after this event
};

// Opens and closes a level; zones of lower levels are set aside meanwhile.
void OpenZoneLevel();
void CloseZoneLevel();
// Adds a zone on the current level (1-based inclusive screen cells).
void AddZone(int id, int left, int top, int right, int bottom, uint8_t mask);
// Events on or off for polling (the mouse handler keeps recording).
void SetMouseEvents(bool on);
bool MouseEventsOn();
// The next mouse event that a zone of the current level takes; events that no
// zone takes are dropped. False when none waits.
bool PollZoneEvent(ZoneEvent& event);
bool ZoneEventPending();
// Left button held now, and the pointer's cell.
bool LeftButtonDown();
int MouseColumn();
int MouseRow();
// The mouse text cursor (character and attribute) and its visibility.
void SetMouseTextCursor(uint8_t ch, uint8_t attr);
void ShowMouse();
void HideMouse();
// Whole mouse state (zones, levels, cursor, events) saved and restored.
void SaveMouseState();
void RestoreMouseState();

}  // namespace zent::toolkit
