/*
 * Checks the on-screen clock at two levels. The table test hands ClockSlot values and tick counts
 * straight to FormatClock, while the other tests go through the public calls, let a scripted
 * machine's Delay advance the time, and then read screen cells or slot state. Each of those calls
 * InitClockUnit once its ScriptedRun exists, and sets options, position and colour before
 * StartClock. Without SelectClock the settings go to clock 1.
 */
#include "ui/clock.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"

namespace zent::ui {
namespace {

// Turns a time of day into timer ticks since midnight, at about 18.2065 a second. The cast drops
// the fraction: 10:00:00 is 36000 s, which gives tick 655433.
uint32_t TicksAt(int h, int m, int s) { return static_cast<uint32_t>((h * 3600 + m * 60 + s) * 1193180.0 / 65536.0); }

ClockSlot Slot(uint8_t format, bool military, uint32_t base = 0) {
  ClockSlot slot;
  slot.format = format;
  slot.military = military;
  slot.base = base;
  return slot;
}

TEST(ClockFormat, TimeOfDayAndElapsedTexts) {
  struct Case {
    const char* what;
    ClockSlot slot;
    uint32_t ticks;
    const char* text;
  } cases[] = {
      {"afternoon, 12-hour", Slot(0, false), TicksAt(13, 5, 3), "  1:05:03 pm "},
      {"noon stays 12", Slot(0, false), TicksAt(12, 0, 0), " 12:00:00 pm "},
      {"half past midnight", Slot(0, false), TicksAt(0, 30, 0), "  0:30:00 am "},
      {"HH:MM military, odd second", Slot(1, true), TicksAt(9, 5, 1), "  9:05 "},
      {"HH:MM military, even second", Slot(1, true), TicksAt(9, 5, 2), "  9 05 "},
      {"elapsed MM:SS at the start", Slot(2, true, TicksAt(10, 0, 0)), TicksAt(10, 0, 0), " 00:00 "},
      {"elapsed MM:SS after an hour", Slot(2, true, TicksAt(10, 0, 0)), TicksAt(11, 1, 5), " 01:05 "},
      {"elapsed across midnight", Slot(2, true, TicksAt(23, 59, 50)), TicksAt(0, 0, 20), " 00:30 "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatClock(c.slot, c.ticks), c.text) << c.what;
}

class ClockRun : public ::testing::Test {
 protected:
  testing::ScriptedRun run;
  void SetUp() override { InitClockUnit(); }
};

TEST_F(ClockRun, MainScreenClockDrawsAtColumn68AndAdvances) {
  SelectClock(1);
  SetClockOptions("HH:MM:SS AMPM TOD");
  SetClockPosition(68, 1);
  SetClockColor(14, 1);
  StartClock();
  run.machine().Delay(100);
  // The full text has 13 characters, so its closing blank falls on column 80, just past the cells
  // compared here.
  EXPECT_EQ(run.Cells(1, 68, 79), " 10:00:00 am");
  EXPECT_EQ(run.AttrAt(68, 1), 0x1E);
  run.machine().Delay(2000);
  EXPECT_EQ(run.Cells(1, 68, 79), " 10:00:02 am");
  StopClock();
}

TEST_F(ClockRun, ElapsedClockSetBeforeMidnightCountsOn) {
  testing::RunOptions options;
  options.script.startMs = (23 * 3600 + 59 * 60 + 50) * 1000LL;
  testing::ScriptedRun late(options);
  // SetUp initialised the unit under the fixture's own run; this repeats it for the machine of
  // late, which starts at 23:59:50.
  InitClockUnit();
  SetClockOptions("MM:SS ELAPSED TIME");
  SetClockPosition(1, 5);
  StartClock();
  late.machine().Delay(30000);
  // Thirty seconds on, give or take the rounding to whole seconds.
  std::string shown = late.Cells(5, 1, 7);
  EXPECT_TRUE(shown == " 00:29 " || shown == " 00:30 " || shown == " 00:31 ") << shown;
  StopClock();
}

TEST_F(ClockRun, EmptyOptionsTurnTheCurrentClockOff) {
  SetClockOptions("");
  EXPECT_FALSE(ClockSlotAt(1).active);
  SetClockOptions("tod");
  EXPECT_TRUE(ClockSlotAt(1).active);
  EXPECT_EQ(ClockSlotAt(1).base, 0u);
}

TEST_F(ClockRun, StartTwiceInstallsOneHandlerAndStopEndsUpdates) {
  SetClockPosition(1, 3);
  StartClock();
  StartClock();
  run.machine().Delay(500);
  StopClock();
  // Taken after StopClock, so three more seconds must leave it unchanged.
  std::string frozen = run.Cells(3, 1, 10);
  run.machine().Delay(3000);
  EXPECT_EQ(run.Cells(3, 1, 10), frozen) << "a second handler would still be drawing";
  StopClock();  // not running: nothing happens
  EXPECT_FALSE(ClockRunning());
}

TEST(ClockMemory, NoClockWhenLessThan4096BytesAreFree) {
  testing::RunOptions options;
  options.heapBytes = 4096;
  testing::ScriptedRun run(options);
  InitClockUnit();
  // Leaves at most 4032 of the 4096 heap bytes free, just under the limit that StartClock needs.
  void* hog = run.machine().Heap().Allocate(64);
  ASSERT_NE(hog, nullptr);
  SetClockPosition(1, 2);
  StartClock();
  EXPECT_FALSE(ClockRunning());
  run.machine().Delay(1000);
  EXPECT_EQ(run.Cells(2, 1, 12), std::string(12, ' '));
}

}  // namespace
}  // namespace zent::ui
