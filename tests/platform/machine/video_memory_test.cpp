/*
 * Checks how writes to the text screen are clipped at its edges and how they are noticed. A table
 * of writes is run, each against a fresh 25-row screen, and the Changes() counter must move
 * exactly when a cell lands on the screen. Runs that cross an edge are then compared cell by cell.
 * The last test goes through Machine::Present, which passes the screen on to the host only after a
 * change.
 */
#include "platform/machine/video_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace zent::platform {
namespace {

struct WriteCase {
  const char* name;
  std::function<void(VideoMemory&)> write;
  // True when at least one cell of the write lands on the screen, even if the rest is cut off.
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
      {"FillRun",
       [](VideoMemory& v) {
         // Asks for columns 75 to 84; the six cells up to column 80 land, so it counts.
         v.FillRun(25, 75, 10, Cell{'-', 7});
       },
       true},
      {"WriteRun",
       [](VideoMemory& v) {
         const Cell row[2] = {{'a', 7}, {'b', 7}};
         // Starts at column 0, so 'a' is dropped and 'b' lands in column 1.
         v.WriteRun(1, 0, 2, row);
       },
       true},
      {"FillRun right of the screen",
       [](VideoMemory& v) {
         v.FillRun(1, 81, 3, Cell{'-', 7});
       },
       false},
      {"WriteRun below the screen",
       [](VideoMemory& v) {
         const Cell row[1] = {{'a', 7}};
         v.WriteRun(26, 1, 1, row);
       },
       false},
  };
  for (const WriteCase& c : cases) {
    VideoMemory video(25);
    uint64_t before = video.Changes();
    c.write(video);
    // Only a difference is asked for, so a write may raise the counter by more than one.
    EXPECT_EQ(video.Changes() != before, c.counts) << c.name;
  }
}

// A run of cells reaching past either edge of a row touches only the cells
// on the screen: nothing of the row above or below, nothing of the caller's
// cells that stand for columns off the screen.
TEST(VideoMemory, RunsOfCellsStopAtTheScreenEdges) {
  VideoMemory video(25);
  video.Fill(Cell{'.', 7});
  // Columns 78 to 83 are asked for and 78 to 80 filled, which leaves 77 dots and three marks.
  video.FillRun(2, 78, 6, Cell{'#', 0x1F});
  EXPECT_EQ(video.RowBytes(2), std::string(77, '.') + "###");
  EXPECT_EQ(video.RowBytes(3), std::string(80, '.'));
  const Cell in[4] = {{'a', 7}, {'b', 7}, {'c', 7}, {'d', 7}};
  // The four cells stand for columns -1, 0, 1 and 2, so 'c' and 'd' are the ones that land.
  video.WriteRun(4, -1, 4, in);
  EXPECT_EQ(video.RowBytes(4), "cd" + std::string(78, '.'));
  EXPECT_EQ(video.RowBytes(3), std::string(80, '.'));
  Cell out[4] = {{'?', 0}, {'?', 0}, {'?', 0}, {'?', 0}};
  // Columns 79 and 80 are read; the entries for 81 and 82 keep their '?'.
  video.ReadRun(2, 79, 4, out);
  EXPECT_EQ(std::string({static_cast<char>(out[0].ch), static_cast<char>(out[1].ch), static_cast<char>(out[2].ch),
                         static_cast<char>(out[3].ch)}),
            "##??");
  EXPECT_EQ(out[0].attr, 0x1F);
  // Row 26 is off the screen, so the buffer still holds the '#' of the read before.
  video.ReadRun(26, 1, 4, out);
  EXPECT_EQ(out[0].ch, '#');
}

TEST(VideoMemory, TheMachineShowsTheScreenOnlyWhenSomethingChanged) {
  auto host = std::make_unique<ScriptedHost>();
  // Taken before the move: the machine then owns the host, and the reference stays good while the
  // machine lives.
  ScriptedHost& script = *host;
  Machine machine(std::move(host));
  VideoMemory& video = machine.Video();
  machine.Present();
  // Later counts are relative to this one, so presents made during start-up don't matter.
  const int first = script.Presents();
  machine.Present();
  EXPECT_EQ(script.Presents(), first);
  video.Put(5, 5, Cell{'x', 7});
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 1);
  // Blink mode and cursor column are plain fields set without a Put, yet a change to either must
  // be presented too.
  video.blinkMode = !video.blinkMode;
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 2);
  video.cursorColumn = 9;
  machine.Present();
  EXPECT_EQ(script.Presents(), first + 3);
}

}  // namespace
}  // namespace zent::platform
