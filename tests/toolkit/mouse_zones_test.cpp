/*
 * Drives scripted mouse events through the zone table and checks which zone gets each one. An
 * event goes to a zone of the current level whose rectangle holds it and whose mask includes its
 * kind; otherwise it is dropped. Events must be switched on first, and the machine has to idle for
 * scripted input to arrive. Level, zones, pointer and text cursor are shared state that can be
 * saved and restored as one.
 */
#include "toolkit/mouse_zones.h"

#include <gtest/gtest.h>

#include "platform/machine/host.h"
#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using platform::MouseButton;
using testing::ScriptedRun;

// Waits (letting the script's clock run) for the next event a zone takes.
ZoneEvent NextZoneEvent(ScriptedRun& run) {
  // The loop sets no limit of its own, so a caller must have scripted an event that some zone
  // takes.
  ZoneEvent event;
  while (!PollZoneEvent(event)) run.machine().Idle();
  return event;
}

TEST(MouseZones, EventsReachTheZoneWhoseMaskTakesThem) {
  ScriptedRun run;
  // Event delivery is off in a fresh run, and what arrives while it is off is lost, so this comes
  // before the script plays.
  SetMouseEvents(true);
  AddZone(1, 10, 5, 20, 5, mouseev::kLeftRelease);
  AddZone(2, 1, 1, 80, 25, mouseev::kRightRelease);
  run.script().Click(12, 5).Click(40, 10, MouseButton::kRight).Click(40, 10).Click(20, 5, MouseButton::kRight);

  ZoneEvent e = NextZoneEvent(run);  // the press on zone 1 is not in its mask
  EXPECT_EQ(e.zone, 1);
  EXPECT_EQ(e.kind, mouseev::kLeftRelease);
  EXPECT_EQ(e.column, 12);
  EXPECT_EQ(e.row, 5);
  e = NextZoneEvent(run);
  EXPECT_EQ(e.zone, 2);
  EXPECT_EQ(e.kind, mouseev::kRightRelease);
  // The left click at 40,10 falls on no zone that takes it and is dropped; the
  // right release over zone 1 goes to zone 2, the first zone that takes it.
  e = NextZoneEvent(run);
  EXPECT_EQ(e.zone, 2);
  EXPECT_EQ(e.column, 20);
  EXPECT_FALSE(ZoneEventPending());
}

TEST(MouseZones, UpperLevelSetsLowerZonesAside) {
  ScriptedRun run;
  SetMouseEvents(true);
  AddZone(1, 1, 1, 80, 25, mouseev::kLeftRelease);
  // Opening a level hides zone 1 without deleting it; after the close it takes the click at 40,11
  // again.
  OpenZoneLevel();
  EXPECT_EQ(ZoneLevel(), 1);
  AddZone(2, 30, 10, 50, 12, mouseev::kLeftRelease);
  run.script().Click(5, 5).Click(40, 11);
  EXPECT_EQ(NextZoneEvent(run).zone, 2);  // the click at 5,5 was for level 0 only
  CloseZoneLevel();
  run.script().Click(40, 11);
  EXPECT_EQ(NextZoneEvent(run).zone, 1);
  CloseZoneLevel();  // the base level only empties
  EXPECT_EQ(ZoneLevel(), 0);
  run.script().Click(40, 11);
  run.machine().Idle();
  EXPECT_FALSE(ZoneEventPending());
}

TEST(MouseZones, EventsOffDropsWhatArrives) {
  ScriptedRun run;
  AddZone(1, 1, 1, 80, 25, mouseev::kLeftPress);
  // This press at column 3 is lost for good: once events are on, the first one delivered is the
  // press at column 4.
  run.script().Press(3, 3);
  run.machine().Idle();
  EXPECT_FALSE(ZoneEventPending());
  SetMouseEvents(true);
  run.script().Press(4, 4);
  EXPECT_EQ(NextZoneEvent(run).column, 4);
}

TEST(MouseZones, DoubleClickIsASecondReleaseOnTheSameZoneWithinFiveTicks) {
  struct ClickCase {
    int gapMs;
    int secondColumn;
    bool doubleClick;
  };
  // One tick is about 55 ms.
  const ClickCase cases[] = {{100, 12, true}, {250, 12, true}, {400, 12, false}, {100, 30, false}};
  // At 55 ms a tick, 250 ms is about 4.5 ticks and still pairs, while 400 ms is about 7.3 and does
  // not. The last case is quick enough, but column 30 belongs to zone 2, so it counts as a first
  // click there.
  for (const ClickCase& c : cases) {
    ScriptedRun run;
    SetMouseEvents(true);
    AddZone(1, 10, 5, 20, 5, mouseev::kLeftRelease);
    AddZone(2, 30, 5, 40, 5, mouseev::kLeftRelease);
    run.script().Click(12, 5).Wait(c.gapMs).Click(c.secondColumn, 5);
    EXPECT_FALSE(NextZoneEvent(run).doubleClick);
    ZoneEvent second = NextZoneEvent(run);
    EXPECT_EQ(second.doubleClick, c.doubleClick) << "gap " << c.gapMs << " column " << c.secondColumn;
  }
}

TEST(MouseZones, ThirdQuickReleaseStartsANewPair) {
  ScriptedRun run;
  SetMouseEvents(true);
  AddZone(1, 1, 1, 80, 25, mouseev::kLeftRelease);
  run.script().Click(5, 5).Click(5, 5).Click(5, 5);
  EXPECT_FALSE(NextZoneEvent(run).doubleClick);
  // The second release completes a pair and uses it up, so the third has nothing to pair with,
  // however soon it comes.
  EXPECT_TRUE(NextZoneEvent(run).doubleClick);
  EXPECT_FALSE(NextZoneEvent(run).doubleClick);
}

TEST(MouseZones, DragIsMotionWithTheLeftButtonHeld) {
  ScriptedRun run;
  SetMouseEvents(true);
  AddZone(1, 1, 1, 80, 25, mouseev::kLeftPress | mouseev::kLeftDrag | mouseev::kLeftRelease);
  // The last event moves to 9,9 with no button held: it yields no zone event but still updates the
  // mouse position checked at the end.
  run.script().Press(5, 5).Drag(6, 7).Release(6, 7).Mouse({platform::MouseAction::kMotion, MouseButton::kNone, 9, 9});
  ZoneEvent e = NextZoneEvent(run);
  EXPECT_EQ(e.kind, mouseev::kLeftPress);
  EXPECT_TRUE(e.leftDown);
  e = NextZoneEvent(run);
  EXPECT_EQ(e.kind, mouseev::kLeftDrag);
  EXPECT_EQ(e.row, 7);
  EXPECT_TRUE(e.leftDown);
  EXPECT_TRUE(LeftButtonDown());
  e = NextZoneEvent(run);
  EXPECT_EQ(e.kind, mouseev::kLeftRelease);
  EXPECT_FALSE(e.leftDown);
  EXPECT_FALSE(LeftButtonDown());
  run.machine().Idle();  // motion without a button is no drag
  EXPECT_FALSE(ZoneEventPending());
  EXPECT_EQ(MouseColumn(), 9);
  EXPECT_EQ(MouseRow(), 9);
}

TEST(MouseZones, SaveAndRestoreTheWholeState) {
  ScriptedRun run;
  SetMouseEvents(true);
  SetMouseTextCursor(18, 0x1E);
  ShowMouse();
  AddZone(1, 1, 1, 80, 25, mouseev::kLeftRelease);
  SaveMouseState();
  // From here to the restore, everything the save covers is changed: zones, level, text cursor,
  // pointer and event switch.
  ClearZones();
  OpenZoneLevel();
  AddZone(7, 1, 1, 10, 10, mouseev::kRightPress);
  SetMouseTextCursor('*', 0x70);
  HideMouse();
  SetMouseEvents(false);
  RestoreMouseState();
  EXPECT_EQ(ZoneLevel(), 0);
  EXPECT_TRUE(MouseEventsOn());
  EXPECT_TRUE(MouseShown());
  // The toolkit's own flag is not enough; the machine's pointer must be showing again too.
  EXPECT_TRUE(run.machine().Mouse().pointerShown);
  EXPECT_EQ(MouseCursorChar(), 18);
  EXPECT_EQ(MouseCursorAttr(), 0x1E);
  // 50,20 lies outside zone 7, so only the restored zone 1 can take this click.
  run.script().Click(50, 20);
  EXPECT_EQ(NextZoneEvent(run).zone, 1);
}

}  // namespace
}  // namespace zent::toolkit
