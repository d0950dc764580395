/*
 * Checks the scope guards that change toolkit state and put it back when their block ends: hot
 * keys, colours, zone level and a saved window. Each test sets a known state, opens a block
 * holding the guards, and looks at the shared state after the block. A block that ends normally
 * undoes its changes, while one left by an exception does not.
 */
#include "toolkit/scoped_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/window_stack.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

TEST(ScopedState, HotKeysHoldForTheScopeAndThePreviousSetComesBack) {
  ScriptedRun run;
  HotKeySet() = {27};
  {
    ScopedHotKeys hotKeys({ExtendedCode(63)});
    EXPECT_EQ(HotKeySet(), (std::set<int>{ExtendedCode(63)}));
  }
  EXPECT_EQ(HotKeySet(), (std::set<int>{27}));
}

TEST(ScopedState, PushedWindowRestoresTheScreenUnlessKept) {
  ScriptedRun run;
  run.video().PutText(3, 1, "under", 0x07);
  {
    // The guard must be made before the box is painted, because it saves the cells as they are at
    // that moment.
    PushedWindow saved(1, 3, 10, 3);
    run.video().PutText(3, 1, "box  ", 0x1E);
  }
  EXPECT_EQ(run.video().RowText(3).substr(0, 5), "under");
  EXPECT_EQ(WindowDepth(), 0);
  {
    PushedWindow saved(1, 3, 10, 3);
    run.video().PutText(3, 1, "kept ", 0x1E);
    // Keep only stops the restore: the saved window stays on the stack, so the depth is still 1
    // after the block.
    saved.Keep();
  }
  EXPECT_EQ(run.video().RowText(3).substr(0, 5), "kept ");
  EXPECT_EQ(WindowDepth(), 1);
}

TEST(ScopedState, ColoursAndZoneLevelsComeBackAtTheEnd) {
  ScriptedRun run;
  CurrentColors().normal = 0x17;
  const int level = ZoneLevel();
  {
    PushedColors colors;
    OpenedZoneLevel zones;
    CurrentColors().normal = 0x4F;
    EXPECT_EQ(ZoneLevel(), level + 1);
  }
  EXPECT_EQ(CurrentColors().normal, 0x17);
  EXPECT_EQ(ZoneLevel(), level);
}

// A run that ends by an exception leaves the state as that moment had it.
TEST(ScopedState, AScopeLeftByAnExceptionUndoesNothing) {
  ScriptedRun run;
  run.video().PutText(3, 1, "under", 0x07);
  try {
    ScopedHotKeys hotKeys({ExtendedCode(63)});
    PushedColors colors;
    PushedWindow saved(1, 3, 10, 3);
    run.video().PutText(3, 1, "box  ", 0x1E);
    throw std::runtime_error("halt");
  } catch (const std::runtime_error&) {
  }
  // All three guards were destroyed during unwinding, yet the box, both stack entries and the hot
  // key set are still in place.
  EXPECT_EQ(run.video().RowText(3).substr(0, 5), "box  ");
  EXPECT_EQ(WindowDepth(), 1);
  EXPECT_EQ(ColorStackDepth(), 1);
  EXPECT_TRUE(InHotKeySet(ExtendedCode(63)));
}

}  // namespace
}  // namespace zent::toolkit
