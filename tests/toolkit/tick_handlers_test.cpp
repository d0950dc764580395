/*
 * Checks the table of handlers run on each clock tick: adding returns a handle, removing frees its
 * slot, and adding to a full table is a fatal error.
 */
#include "toolkit/tick_handlers.h"

#include <gtest/gtest.h>

#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

TEST(TickHandlers, HandlersRunOncePerTickUntilRemoved) {
  ScriptedRun run;
  int ticks = 0;
  int handle = AddISRVector([&] { ++ticks; });
  uint32_t start = run.machine().TickCount();
  run.machine().Delay(1000);
  EXPECT_EQ(ticks, static_cast<int>(run.machine().TickCount() - start));
  // A second holds about 18 ticks of 55 ms; 17 allows for a tick already under way at the start.
  EXPECT_GE(ticks, 17);
  RemoveISRVector(handle);
  RemoveISRVector(handle);  // twice: ignored
  int before = ticks;
  run.machine().Delay(500);
  EXPECT_EQ(ticks, before);
}

TEST(TickHandlers, FullTableIsFatalAndFreedSlotsAreReused) {
  ScriptedRun run;
  std::vector<int> handles;
  for (int i = 0; i < kTickHandlerSlots; ++i) handles.push_back(AddISRVector([] {}));
  EXPECT_EQ(InstalledISRVectors(), 8);
  RemoveISRVector(handles[3]);
  // The handle is the same as before because the new handler takes the slot just freed, which
  // fills the table again for the ninth attempt below.
  EXPECT_EQ(AddISRVector([] {}), handles[3]);
  try {
    AddISRVector([] {});
    FAIL() << "a ninth handler was accepted";
  } catch (const runtime::RunError& e) {
    EXPECT_EQ(e.Code(), 221);
  }
  EXPECT_EQ(run.Row(1).substr(0, 32), "Vector table full [AddISRVector]");
  EXPECT_EQ(InstalledISRVectors(), 8);
}

}  // namespace
}  // namespace zent::toolkit
