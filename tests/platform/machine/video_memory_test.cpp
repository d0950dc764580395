#include "platform/machine/video_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace zent::platform {
namespace {

struct WriteCase {
  const char* name;
  std::function<void(VideoMemory&)> write;
  bool counts;
};

TEST(VideoMemory, CountsEveryWriteThatReachesTheScreen) {
  const WriteCase cases[] = {
      {"Put",
       [](VideoMemory& v) {
         v.Put(1, 1, Cell{'A', 7});
       },
       true},
      {"PutChar", [](VideoMemory& v) { v.PutChar(25, 80, 'Z'); }, true},
      {"PutAttr", [](VideoMemory& v) { v.PutAttr(3, 4, 0x1E); }, true},
      {"PutText", [](VideoMemory& v) { v.PutText(2, 79, "wraps", 7); }, true},
      {"Fill",
       [](VideoMemory& v) {
         v.Fill(Cell{' ', 0x17});
       },
       true},
      {"Put below the screen",
       [](VideoMemory& v) {
         v.Put(26, 1, Cell{'A', 7});
       },
       false},
      {"PutChar right of the screen", [](VideoMemory& v) { v.PutChar(1, 81, 'A'); }, false},
      {"PutText above the screen", [](VideoMemory& v) { v.PutText(0, 1, "x", 7); }, false},
  };
  for (const WriteCase& c : cases) {
    VideoMemory video(25);
    uint64_t before = video.Changes();
    c.write(video);
    EXPECT_EQ(video.Changes() != before, c.counts) << c.name;
  }
}

TEST(VideoMemory, TheMachineShowsTheScreenOnlyWhenSomethingChanged) {
  auto host = std::make_unique<ScriptedHost>();
  ScriptedHost& script = *host;
  Machine machine(std::move(host));
  VideoMemory& video = machine.Video();
  machine.Present();
  const int first = script.Presents();
  machine.Present();
  EXPECT_EQ(script.Presents(), first);
  video.Put(5, 5, Cell{'x', 7});
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 1);
  video.blinkMode = !video.blinkMode;
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 2);
  video.cursorColumn = 9;
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 3);
}

}  // namespace
}  // namespace zent::platform
