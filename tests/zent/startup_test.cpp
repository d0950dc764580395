/*
 * Runs RunZent from its arguments to its end inside a scripted session and checks how it starts
 * and closes. A test first sets up the directories, drives and memory, then queues any keys, and
 * only then calls RunZent, which uses up the script until it returns. Afterwards it reads the exit
 * code, the texts shown on the way and the screen left behind. ChangeToArgument and
 * BuildChildPrompt are also called directly, without a program run.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;

TEST(ChildPrompt, CarriesTheUserPromptAfterTheReminder) {
  EXPECT_EQ(BuildChildPrompt(""), "PROMPT=[ZENT] Type \"EXIT\" to Return!$_");
  EXPECT_EQ(BuildChildPrompt("$p$g"), "PROMPT=[ZENT] Type \"EXIT\" to Return!$_$p$g");
}

TEST(Startup, BadDirectoryArgumentShowsLightRedMessageAndEndsWithoutTheMenu) {
  testing::ScriptedRun run;
  int code = RunZent({"NOSUCH"});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(run.script().Showed("Invalid Directory or Command!"));
  EXPECT_GE(run.script().Bells(), 1);
  // The message has to stay readable: no key is queued here, so the two seconds must come from a
  // pause inside RunZent.
  EXPECT_GE(run.script().ElapsedMs(), 2000);
  EXPECT_FALSE(run.Exists("ZENT.CFG")) << "the main menu, which creates the file, never ran";
  EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << run.Dump();
  EXPECT_EQ(run.video().cursorRow, 24);
  EXPECT_EQ(run.video().cursorColumn, 1);
}

TEST(Startup, TruncatedConfigurationReportsError100ThenClosesNormally) {
  testing::ScriptedRun run;
  // The Tools menu tests write a record of 374 bytes; 100 bytes end in the middle of it, so the
  // read comes up short.
  run.WriteFile("ZENT.CFG", std::string(100, '\0'));
  run.script().Key(kEnter);
  int code = RunZent({});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(run.script().Showed("An ERROR has occured!"));
  EXPECT_TRUE(run.script().Showed("Error: 100"));
  EXPECT_TRUE(run.script().Showed("Press any key to Exit..."));
  EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << run.Dump();
}

TEST(Startup, DriveArgumentsChangeDriveAndDirectory) {
  testing::RunOptions options;
  options.extraDrives = {'D'};
  testing::ScriptedRun run(options);
  std::filesystem::create_directories(run.DrivePath('D') / "DOCS");
  EXPECT_TRUE(ChangeToArgument("D:"));
  EXPECT_EQ(platform::GetCurrentDrive(), 'D');
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\");
  // Back on C, so that the next call has to change both the drive and the directory.
  EXPECT_TRUE(platform::SetCurrentDrive('C'));
  EXPECT_TRUE(ChangeToArgument("D:\\DOCS"));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\DOCS");
  EXPECT_FALSE(ChangeToArgument("Q:\\"));
  EXPECT_FALSE(ChangeToArgument("D:\\NOSUCH"));
}

}  // namespace
}  // namespace zent::app

namespace zent::app {
namespace {

TEST(Startup, StartDirectoryRemovedMeanwhileEndsWithItsErrorNumber) {
  testing::ScriptedRun run;
  std::filesystem::create_directories(run.root() / "WORK");
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  // The directory goes away while the program runs.
  int handler = run.RemoveDirectoryAtNextTick("WORK");
  // The wait leaves time for a tick to remove WORK before q and y end the program, so the start
  // directory is gone by the time of closing.
  run.script().Wait(200).Type("qy");
  int code = RunZent({});
  run.machine().RemoveTickHandler(handler);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(runtime::RunTimeErrorReport(), "Runtime error 3");
  EXPECT_EQ(run.Row(3).find("The ZENT 3.0"), std::string::npos) << "the closing steps are skipped";
}

TEST(Startup, LittleFreeMemoryShowsTheNoteAndGoesOn) {
  testing::RunOptions options;
  options.heapBytes = 9000;
  testing::ScriptedRun run(options);
  run.script().Key(platform::keys::kEnter).Wait(1500).Type("qy");
  EXPECT_EQ(RunZent({}), 0);
  EXPECT_TRUE(run.script().Showed("NOT ENOUGH MEMORY!"));
  EXPECT_TRUE(run.script().Showed("Are you sure you want to Quit?"));
}

}  // namespace
}  // namespace zent::app

namespace zent::app {
namespace {

TEST(Startup, ADriveThatCannotBeReachedIsABadDirectory) {
  struct Case {
    const char* what;
    std::string root;  // relative to the run's temporary directory, or absolute
  } cases[] = {
      {"a root that does not exist", "/nonexistent zent drive"},
      {"a device", "/dev/null"},
      {"a regular file", "plain file"},
      {"a relative path to nothing", "no such dir/below"},
  };
  for (const Case& c : cases) {
    for (const char* argument : {"D:", "D:\\", "D:\\SUB"}) {
      testing::RunOptions options;
      // The root has to be in the options before ScriptedRun is built from them. The file that the
      // third root names is written just after, and lies there in all twelve runs.
      options.hostDrives['D'] = c.root;
      testing::ScriptedRun run(options);
      run.WriteFile("plain file", "x");
      EXPECT_EQ(RunZent({argument}), 0) << c.what << " " << argument;
      EXPECT_TRUE(run.script().Showed("Invalid Directory or Command!")) << c.what << " " << argument << run.Dump();
      EXPECT_FALSE(run.script().Showed("An ERROR has occured!")) << c.what << " " << argument;
      EXPECT_EQ(platform::GetCurrentDrive(), 'C') << c.what;
    }
  }
}

}  // namespace
}  // namespace zent::app
