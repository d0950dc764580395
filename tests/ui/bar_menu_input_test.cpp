// The bar menu's other inputs: the mouse, the idle time-out, exit keys, and
// the keyboard's lock bits around the wait.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"
#include "support/scripted_run.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "ui/bar_menu.h"
#include "ui/screen_library.h"

namespace zent::ui {
namespace {

namespace keys = platform::keys;
namespace kbflag = platform::kbflag;

// Paints the main picture, then runs the menu on columns 1 to 76 of row 2 with a white-on-magenta
// bar. The menu finds its items in the painted cells, so the picture has to come first. BarMenu
// returns only when the menu ends, so the script must be filled before this call.
void RunMainBar() {
  PopLibMem(ZentLibrary(), "ZNMAIN");
  BarMenu(1, 2, 76, 2, 15, 5);
}

TEST(BarMenuMouse, LeftPressMovesTheBarAndLeftReleaseChooses) {
  testing::ScriptedRun run;
  std::vector<int> landings;
  // The help procedure runs each time the bar lands on an item, so the list records the bar's
  // path.
  MenuHelpProc() = [&] { landings.push_back(MenuChoice()); };
  run.script().Press(46, 2).Release(46, 2);
  RunMainBar();
  // Item 1 is the landing when the menu opens; the press moves the bar to 4, and the release lands
  // on 4 once more as it chooses.
  EXPECT_EQ(landings, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(MenuChoice(), 4);
  EXPECT_EQ(MenuLetter(), 'T');
  EXPECT_EQ(MenuKey(), menukey::kEnter);
}

TEST(BarMenuMouse, AReleaseOffTheItemsChoosesNothing) {
  testing::ScriptedRun run;
  // Pressed on Options, released on the blank between Options and Print.
  run.script().Press(55, 2).Release(62, 2).Wait(100);
  run.script().Key(keys::kEnter);
  RunMainBar();
  // The press had already moved the bar to item 5, so Enter chooses that one and not item 1.
  EXPECT_EQ(MenuChoice(), 5);
  EXPECT_EQ(MenuKey(), menukey::kEnter);
}

TEST(BarMenuMouse, RightReleaseInTheRectangleActsAsEsc) {
  testing::ScriptedRun run;
  run.script().Click(30, 2, platform::MouseButton::kRight);
  RunMainBar();
  EXPECT_EQ(MenuChoice(), 0);
  EXPECT_EQ(MenuLetter(), ' ');
  EXPECT_EQ(MenuKey(), menukey::kEsc);
  EXPECT_EQ(run.AttrAt(2, 2), 0x70) << "highlight removed";
}

TEST(BarMenuMouse, ClicksOutsideTheRectangleAreNotTaken) {
  testing::ScriptedRun run;
  // The right click is on row 10 and the left one is past column 76. Had the first been taken the
  // menu would have ended as Esc; instead Enter chooses item 1.
  run.script().Click(40, 10, platform::MouseButton::kRight).Click(78, 2).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(MenuChoice(), 1);
  EXPECT_EQ(MenuKey(), menukey::kEnter);
}

TEST(BarMenuIdle, NoInputForTheIdleTimeEndsTheMenuAsEsc) {
  struct Case {
    const char* what;
    int64_t startMs;
    bool inputBeforeTimeout;
  };
  // Starting one second before midnight makes a two-second wait run into the next day, where a
  // time-of-day count begins again at zero.
  constexpr int64_t kMidnight = 24LL * 3600 * 1000;
  for (const Case& c : {Case{"morning", 10LL * 3600 * 1000, false}, Case{"over midnight", kMidnight - 1000, false},
                        Case{"morning, a key in time", 10LL * 3600 * 1000, true},
                        Case{"over midnight, a key in time", kMidnight - 1000, true}}) {
    testing::RunOptions options;
    options.script.startMs = c.startMs;
    testing::ScriptedRun run(options);
    MenuIdleSeconds() = 2;  // 36 ticks, just under two seconds
    // The two waits add up to 3 s, more than the limit, so Enter only gets through if the key in
    // between restarts the count.
    if (c.inputBeforeTimeout) {
      // Each event starts the count afresh: 1.5 s, a move, 1.5 s, Enter.
      run.script().Wait(1500).Key(keys::kRight).Wait(1500).Key(keys::kEnter);
    } else {
      // 36 ticks of about 55 ms are some 1980 ms, so 2100 ms is just past the limit.
      run.script().Wait(2100);
    }
    RunMainBar();
    EXPECT_EQ(MenuKey(), c.inputBeforeTimeout ? menukey::kEnter : menukey::kEsc) << c.what;
    EXPECT_EQ(MenuChoice(), c.inputBeforeTimeout ? 2 : 0) << c.what;
    // 36 ticks on the virtual clock, give or take the tick the count started in.
    if (!c.inputBeforeTimeout) {
      EXPECT_GT(run.script().ElapsedMs(), 1900) << c.what;
    }
  }
}

TEST(BarMenuIdle, ZeroMeansNoLimit) {
  testing::ScriptedRun run;
  MenuIdleSeconds() = 0;
  // Ten minutes without input, after which Enter must still find the menu open.
  run.script().Wait(10LL * 60 * 1000).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(MenuKey(), menukey::kEnter);
}

TEST(BarMenuLocks, NumLockIsOffWhileWaitingAndTheLockBitsComeBack) {
  testing::ScriptedRun run;
  // This is a reference to the machine's live flag byte, so the help procedure below sees and
  // changes the same bits the menu works with.
  uint8_t& flags = run.machine().KeyboardFlags();
  flags = kbflag::kNumLock | kbflag::kCapsLock | kbflag::kInsert;
  std::vector<uint8_t> seen;
  MenuHelpProc() = [&] {
    seen.push_back(flags);
    flags = static_cast<uint8_t>(flags & ~kbflag::kCapsLock);  // the user switches Caps Lock off
    flags |= kbflag::kLeftShift;                               // and holds a shift key
  };
  run.script().Key(keys::kRight).Key(keys::kEnter);
  RunMainBar();
  for (uint8_t f : seen) EXPECT_EQ(f & kbflag::kNumLock, 0);
  // Caps Lock is back although it was switched off during the menu, because lock bits are restored
  // from the start; the shift bit was not set then and survives because it is left alone.
  EXPECT_EQ(flags, kbflag::kNumLock | kbflag::kCapsLock | kbflag::kInsert | kbflag::kLeftShift)
      << "the four lock bits as at the start, the shift state as it is now";
}

TEST(BarMenuLocks, NumLockOffBeforeTheMenuStaysOff) {
  testing::ScriptedRun run;
  run.machine().KeyboardFlags() = 0;
  run.script().Key(keys::kEsc);
  RunMainBar();
  // Restoring means putting back the earlier value: a menu that simply set Num Lock at the end
  // would fail here.
  EXPECT_EQ(run.machine().KeyboardFlags(), 0);
}

TEST(BarMenuExitKeys, AnExitKeyCallsTheProcedureWithTheMenuZonesSetAsideAndTheMenuGoesOn) {
  testing::ScriptedRun run;
  std::vector<uint8_t> calls;
  // Turns true if the menu's zones are still active while the exit procedure runs.
  bool zoneTaken = false;
  SetMenuExitKeys({platform::scan::kF1, platform::scan::kF5}, [&](uint8_t scan) {
    calls.push_back(scan);
    // Like a help screen: wait for a key; a click on the bar meanwhile reaches no zone of the menu.
    while (!toolkit::KeyPressed()) {
      toolkit::ZoneEvent event;
      if (toolkit::PollZoneEvent(event)) zoneTaken = true;
      run.machine().Idle();
    }
    // Takes the key that ended the wait; left in the buffer, it would be read by the menu next.
    toolkit::ReadKeyWord();
  });
  // F5 starts the procedure, the click passes during its wait and "x" ends it. Right then moves
  // the bar to item 2, F1 starts the procedure again and "y" ends that one.
  run.script().Key(keys::F(5)).Click(46, 2).Type("x").Key(keys::kRight).Key(keys::F(1)).Type("y");
  run.script().Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(calls, (std::vector<uint8_t>{platform::scan::kF5, platform::scan::kF1}));
  EXPECT_FALSE(zoneTaken);
  EXPECT_EQ(MenuChoice(), 2) << "the click went by while the procedure ran";
  EXPECT_EQ(MenuKey(), menukey::kEnter);
}

TEST(BarMenuExitKeys, ExitKeysWithoutAProcedureAreIgnored) {
  testing::ScriptedRun run;
  SetMenuExitKeys({platform::scan::kF1}, nullptr);
  // With no procedure to call, F1 neither ends the menu nor moves the bar, and Enter chooses item
  // 1.
  run.script().Key(keys::F(1)).Key(keys::kEnter);
  RunMainBar();
  EXPECT_EQ(MenuKey(), menukey::kEnter);
  EXPECT_EQ(MenuChoice(), 1);
}

}  // namespace
}  // namespace zent::ui
