#include <gtest/gtest.h>

#include "list_test_support.h"
#include "toolkit/keyboard.h"

namespace zent::filelist::testing {
namespace {

struct WindowCase {
  int left, top, right, bottom;
  const char* heading;
  int wantLeft, wantTop, wantRight, wantBottom;  // pick window
  int wantTagRight;                              // tag window
};

TEST(ListWindow, SettingClampsSwapsAndWidensForTheHeading) {
  ScriptedRun run;
  EXPECT_EQ(PickWindow().left, 11);
  EXPECT_EQ(TagWindow().bottom, 21);
  EXPECT_EQ(PickWindow().style, 1);
  const std::vector<WindowCase> cases = {
      {20, 4, 50, 21, " Tag Files ", 20, 4, 50, 21, 50},
      {90, 30, 70, 2, "", 70, 2, 80, 25, 80},
      {50, 21, 20, 4, "", 20, 4, 50, 21, 50},
      // W = 9: the pick window takes a heading of 9, the tag window 8.
      {10, 5, 20, 9, "123456789", 10, 5, 20, 9, 20},
      {10, 5, 20, 9, "1234567890", 10, 5, 21, 9, 21},
      // Widening stops at column 80.
      {70, 5, 72, 9, "a long heading text", 70, 5, 80, 9, 80},
  };
  for (const WindowCase& c : cases) {
    SetPickWindow(c.left, c.top, c.right, c.bottom, 1, c.heading);
    SetTagWindow(c.left, c.top, c.right, c.bottom, 1, c.heading);
    const ListWindow& pick = PickWindow();
    EXPECT_EQ((std::vector<int>{pick.left, pick.top, pick.right, pick.bottom}),
              (std::vector<int>{c.wantLeft, c.wantTop, c.wantRight, c.wantBottom}))
        << c.heading;
    EXPECT_EQ(TagWindow().right, c.wantTagRight) << c.heading;
  }
  SetTagWindow(10, 5, 20, 9, 1, "12345678");
  EXPECT_EQ(TagWindow().right, 20);
  SetTagWindow(10, 5, 20, 9, 1, "123456789");
  EXPECT_EQ(TagWindow().right, 20);  // right := left + 9 + 1: the same column
}

TEST(ListWindow, FittingKeepsTheWindowWideEnoughForItsHeading) {
  ScriptedRun run;
  run.WriteFile("README.TXT", "");
  SetPickWindow(35, 6, 61, 20, 1, "Directories");
  std::vector<std::string> shot;
  toolkit::HotKeySet() = {191};
  SetListHotKeyProc([&] { shot = Block(run, 35, 6, 62, 8); });
  run.script().Key(keys::F(5)).Key(keys::kEnter);
  // NOEXTENSION asks for left + 11, too narrow for the heading: the window keeps column 61.
  EXPECT_EQ(PickFile("*.TXT NOEXTENSION"), "README.TXT");
  EXPECT_EQ(shot, (std::vector<std::string>{"┌───────Directories───────┐ ", "│ README                  │ ",
                                            "└─────────────────────────┘ "}));
  // The descriptor is as the caller set it afterwards.
  EXPECT_EQ(PickWindow().right, 61);
  EXPECT_EQ(PickWindow().bottom, 20);
}

}  // namespace
}  // namespace zent::filelist::testing
