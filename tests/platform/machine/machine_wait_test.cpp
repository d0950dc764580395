// How the machine waits for input: an idle program wakes twice a second and
// its tick handlers catch up on every tick, and the suspend key (Ctrl-Z)
// stops the program instead of reaching it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/machine/key_codes.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

using testing::ScriptedRun;

constexpr int64_t kIdleMs = 10000;
// Ticks in the idle time, give or take the one under way at each end.
constexpr int kIdleTicks = static_cast<int>(kIdleMs * kTicksPerSecond / 1000);
// Wake-ups in the idle time at two a second.
constexpr int kIdleWakeUps = static_cast<int>(kIdleMs / 500);

TEST(MachineWait, AnIdleProgramWakesTwiceASecondWhateverTheWayItWaits) {
  struct Case {
    const char* name;
    std::function<void(Machine&)> wait;
  };
  const Case cases[] = {
      {"a key check with Idle",
       [](Machine& m) {
         while (!m.KeyAvailable()) m.Idle();
       }},
      {"ReadKey", [](Machine& m) { m.ReadKey(); }},
      {"Delay", [](Machine& m) { m.Delay(kIdleMs); }},
  };
  for (const Case& c : cases) {
    ScriptedRun run;
    Machine& machine = run.machine();
    int ticks = 0;
    machine.AddTickHandler([&] { ++ticks; });
    run.script().Wait(kIdleMs).Key(keys::kEnter);
    c.wait(machine);
    // Every tick reaches the handlers, caught up at the wake-ups.
    EXPECT_NEAR(ticks, kIdleTicks, 10) << c.name;
    EXPECT_LE(run.script().Waits(), kIdleWakeUps + 2) << c.name;
    EXPECT_GE(run.script().ElapsedMs(), kIdleMs) << c.name;
  }
}

TEST(MachineWait, AHeldMouseButtonAndAnimationsWakeOnEveryTick) {
  for (bool held : {true, false}) {
    ScriptedRun run;
    Machine& machine = run.machine();
    if (held) run.script().Press(5, 5);
    run.script().Wait(kIdleMs).Key(keys::kEnter);
    MouseEvent press;
    if (held)
      while (!machine.TakeMouseEvent(press)) machine.Idle();
    int waitsBefore = run.script().Waits();
    while (!machine.KeyAvailable()) held ? machine.Idle() : machine.IdleOneTick();
    EXPECT_NEAR(run.script().Waits() - waitsBefore, kIdleTicks, 3) << (held ? "held button" : "animation");
  }
}

TEST(MachineWait, TheSuspendKeyStopsTheProgramAndTheScreenIsDrawnAgain) {
  ScriptedRun run;
  Machine& machine = run.machine();
  run.video().PutText(1, 1, "before the stop", 0x07);
  run.script().Type("a").Key(keys::Ctrl('Z')).Type("b");
  EXPECT_EQ(KeyChar(machine.ReadKey()), 'a');
  EXPECT_EQ(KeyChar(machine.ReadKey()), 'b');
  ASSERT_EQ(run.script().Suspensions(), 1);
  // After the continue the whole screen is drawn again, as it stood.
  EXPECT_NE(run.script().Repaints().front().find("before the stop"), std::string::npos);
}

}  // namespace
}  // namespace zent::platform
