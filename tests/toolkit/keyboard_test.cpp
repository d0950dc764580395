/*
 * Feeds scripted keys to the keyboard calls and checks the three forms a key can be read in: byte
 * by byte, as one code, or as a whole key word. An extended key read by bytes takes two reads, so
 * a scan code can be left pending between calls, and several tests start from that half-read
 * state.
 */
#include "toolkit/keyboard.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using namespace platform::keys;
using testing::ScriptedRun;

TEST(Keyboard, ExtendedKeyGivesZeroThenItsScanCode) {
  ScriptedRun run;
  run.script().Key(F(5)).Type("a");
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 63);
  EXPECT_EQ(ReadKey(), 'a');
}

TEST(Keyboard, KeyCodesAreCharactersOrExtendedCodes) {
  ScriptedRun run;
  run.script().Type("q").Key(F(5)).Key(kEnter).Key(kShiftTab).Type("\xC3\xA9");  // é is CP437 130
  EXPECT_EQ(ReadKeyCode(), 'q');
  // An extended code is the scan code plus 128: F5 is 63 + 128 = 191, and Shift+Tab below is 15 +
  // 128 = 143.
  EXPECT_EQ(ReadKeyCode(), 191);
  EXPECT_EQ(ReadKeyCode(), 13);
  EXPECT_EQ(ReadKeyCode(), 143);
  EXPECT_EQ(ReadKeyCode(), 130);
  EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, PendingScanCodeComesBackAsAWholeKey) {
  ScriptedRun run;
  run.script().Key(kDown);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKeyWord(), kDown);
}

TEST(Keyboard, MouseEventsDoNotHoldBackAKeyRead) {
  ScriptedRun run;
  run.script().Click(5, 5).Drag(6, 6).Type("x");
  EXPECT_EQ(ReadKeyCode(), 'x');
}

TEST(Keyboard, KeyCheckLoopIsNotHeldUpByMouseEventsWhileTheyAreOff) {
  ScriptedRun run;
  run.script().Click(5, 5).Type("y");
  // The limit of 100 passes turns a held-up key into a failed check instead of an endless loop.
  int passes = 0;
  while (!KeyPressed() && ++passes < 100) run.machine().Idle();
  EXPECT_LT(passes, 100);
  EXPECT_EQ(ReadKeyCode(), 'y');
}

TEST(Keyboard, FlushDropsWaitingKeysAndAPendingScanCode) {
  ScriptedRun run;
  run.script().Key(F(1));
  // Reading only the 0 leaves F1's scan code pending, which the flush must drop as well.
  EXPECT_EQ(ReadKey(), 0);
  FlushKeyboard();
  EXPECT_FALSE(KeyPressed());
  run.machine().StuffKey(kEnter);
  EXPECT_TRUE(KeyPressed());
  FlushKeyboard();
  EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, HotKeySetHoldsCodes) {
  ScriptedRun run;
  HotKeySet() = {ExtendedCode(platform::scan::kF5)};
  EXPECT_TRUE(InHotKeySet(191));
  EXPECT_FALSE(InHotKeySet(190));
  HotKeySet().clear();
  EXPECT_FALSE(InHotKeySet(191));
}

}  // namespace
}  // namespace zent::toolkit
