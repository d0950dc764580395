// zent's directory renamed and moved from outside while it runs: zent stays
// in it, lists it, writes there, and shows where it stands now.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

namespace fs = std::filesystem;
using platform::keys::kEnter;

TEST(MovedDirectory, ZentStaysInItsDirectoryWhenItIsRenamedAndMovedWhileItRuns) {
  testing::ScriptedRun run;
  run.WriteFile("Project Notes/NOTES.TXT", "notes\r\n");
  ASSERT_EQ(platform::ChangeDir("PROJEC~1"), 0);
  fs::path moved = run.DrivePath('C') / "Work Folder One" / "Renamed Notes";
  // Once zent waits for its first key, its directory is moved into the
  // sibling under another name, as `mv` from another terminal does.
  bool changed = false;
  int handler = run.machine().AddTickHandler([&] {
    if (changed) return;
    changed = true;
    fs::rename(run.root() / "Project Notes", moved);
  });
  // Name an output file, then Select Files: tag NOTES.TXT and combine.
  run.script().Wait(100).Type("o").Type("OUT.TXT").Key(kEnter).Type("s").Type(" ").Key(kEnter).Type("y").Wait(100);
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  run.machine().RemoveTickHandler(handler);
  ASSERT_TRUE(changed);
  EXPECT_FALSE(run.script().Showed("No Files")) << run.Dump();
  EXPECT_TRUE(run.script().Showed("CONFIRM! Combine (1) Files Now? (Y/N)"));
  std::ifstream out(moved / "OUT.TXT", std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "notes\r\n") << "the output is written in zent's directory, where it stands now";
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~1\\RENAME~1");
}

}  // namespace
}  // namespace zent::app
