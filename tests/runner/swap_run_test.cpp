// What runs (COMSPEC and its tail), the status, and the failures that stop
// a run or end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/exec/exec.h"
#include "platform/memory/dos_memory.h"
#include "platform/memory/extended_memory.h"
#include "runner_test_support.h"
#include "runtime/exit_chain.h"

namespace zent::runner {
namespace {

namespace fs = std::filesystem;
using testing::kSwapFile;
using testing::RunnerMachine;
using testing::RunnerRunOptions;

TEST(SwapRun, TheCommandRunsThroughComspecAfterSlashC) {
  struct Case {
    std::string command;
    std::vector<std::string> arguments;  // what the shell gets
  };
  const std::string longCommand = "echo " + std::string(125, 'a');  // 130 characters
  const Case cases[] = {
      {"", {"sh"}},  // an interactive shell: empty tail
      {"echo one  two > out.txt", {"sh", "-c", "echo one  two > out.txt"}},
      {std::string(123, 'b'), {"sh", "-c", std::string(123, 'b')}},
      {longCommand, {"sh", "-c", longCommand.substr(0, 123)}},
  };
  RunnerMachine m;
  m.FillHeap(1, 64);
  for (const Case& c : cases) {
    m.children.clear();
    EXPECT_EQ(RunSwapped(c.command, kSwapFile), 0);
    ASSERT_EQ(m.children.size(), 1u);
    EXPECT_EQ(m.children[0].plan.hostProgram, (m.run.root() / "bin" / "sh").string());
    EXPECT_EQ(m.children[0].plan.arguments, c.arguments);
  }
}

TEST(SwapRun, ComspecUnsetAnswersFileNotFoundAndGivesTheSpaceBack) {
  RunnerMachine m(RunnerRunOptions(false, false));
  platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock({"PATH="}, "C:\\ZENT.EXE"));
  m.NameRuntimeDirectory();
  std::vector<uint8_t> image = m.FillHeap(1, 64);
  uint16_t fullBlock = platform::ProgramBlockParagraphs();
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 2);
  EXPECT_TRUE(m.children.empty());
  EXPECT_EQ(platform::ProgramBlockParagraphs(), fullBlock);
  EXPECT_FALSE(m.SwapFileExists());
  EXPECT_TRUE(m.Image() == image);
}

TEST(SwapRun, ARealShellRunsTheCommandInTheCurrentDirectory) {
  RunnerMachine m;
  platform::SetChildStarter(nullptr);
  std::vector<uint8_t> image = m.FillHeap(2, 30000);
  fs::create_directories(m.run.root() / "WORK");
  ASSERT_EQ(platform::ChangeDir("C:\\WORK"), platform::doserr::kOk);
  EXPECT_EQ(RunSwapped("echo swapped out > out.txt; exit 3", kSwapFile), 0);  // the child's code is not examined
  EXPECT_EQ(m.run.ReadFile("WORK/out.txt"), "swapped out\n");
  EXPECT_TRUE(m.Image() == image);
}

TEST(SwapRun, NoSwapSpaceStartsNothing) {
  {
    RunnerMachine m;  // nothing on the heap: no image to swap
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
    EXPECT_TRUE(m.children.empty());
  }
  {
    RunnerMachine m(RunnerRunOptions(false, false));  // no EMS, no XMS, no file name
    m.FillHeap(1, 64);
    EXPECT_EQ(RunSwapped("echo hi", ""), -5);
    EXPECT_TRUE(m.children.empty());
  }
  {
    RunnerMachine m(RunnerRunOptions(false, false));  // the file cannot be made
    m.FillHeap(1, 64);
    EXPECT_EQ(RunSwapped("echo hi", "C:\\NOSUCH\\SWAP.$$$"), -5);
    EXPECT_TRUE(m.children.empty());
  }
}

TEST(SwapRun, ExecErrorsPassThrough) {
  struct Case {
    const char* name;
    std::string comspec;  // empty: unset
    int16_t expected;
  };
  // C:\ + six 8-character directories + ABC\ + SH is 63 characters: EXEC takes it whole.
  std::string deep = "C:\\";
  for (int i = 0; i < 6; ++i) deep += "AAAAAAAA\\";
  const Case cases[] = {
      {"unset", "", 2},
      {"a directory", "C:\\BIN", 5},
      {"63 characters", deep + "ABC\\SH", 0},
      {"64 characters, cut to 63", deep + "ABCD\\SH", 2},
  };
  for (const Case& c : cases) {
    RunnerMachine m(RunnerRunOptions(false, false));
    fs::path dir = m.run.root();
    for (int i = 0; i < 6; ++i) dir /= "AAAAAAAA";
    fs::create_directories(dir / "ABC");
    fs::create_directories(dir / "ABCD");
    fs::create_symlink("/bin/sh", dir / "ABC" / "SH");
    fs::create_symlink("/bin/sh", dir / "ABCD" / "SH");
    std::vector<std::string> entries = {"PATH="};
    if (!c.comspec.empty()) entries.push_back("COMSPEC=" + c.comspec);
    platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock(entries, "C:\\ZENT.EXE"));
    m.NameRuntimeDirectory();
    std::vector<uint8_t> image = m.FillHeap(1, 64);
    uint16_t fullBlock = platform::ProgramBlockParagraphs();
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), c.expected) << c.name;
    EXPECT_EQ(m.children.size(), c.expected == 0 ? 1u : 0u) << c.name;
    EXPECT_EQ(platform::ProgramBlockParagraphs(), fullBlock) << c.name;
    EXPECT_FALSE(m.SwapFileExists()) << c.name;
    EXPECT_TRUE(m.Image() == image) << c.name;
  }
}

TEST(SwapRun, ASecondRunWhileOneIsActiveFindsNoSwapSpace) {
  RunnerMachine m;
  m.FillHeap(1, 64);
  int16_t inner = 0;
  m.duringChild = [&] { inner = RunSwapped("echo inner", kSwapFile); };
  EXPECT_EQ(RunSwapped("echo outer", kSwapFile), 0);
  EXPECT_EQ(inner, -5);
  EXPECT_EQ(m.children.size(), 1u);
}

TEST(SwapRun, AnXmsBlockTheDriverWillNotFreeKeepsLaterRunsFromSwapping) {
  RunnerMachine m(RunnerRunOptions(false, true));
  m.FillHeap(1, 64);
  // Swap space held under a handle the driver does not know.
  State().usingXms = true;
  State().memoryHandle = 77;
  ReleaseSwapSpace();
  EXPECT_TRUE(State().usingXms);
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
  EXPECT_TRUE(m.children.empty());
}

TEST(SwapRun, ABlockThatCannotShrinkStopsTheRunWithTheImageKept) {
  RunnerMachine m(RunnerRunOptions(false, false));
  std::vector<uint8_t> image = m.FillHeap(2, 5000);
  // The block is smaller than the resident part and cannot grow into it.
  ASSERT_EQ(platform::ResizeBlock(600), platform::doserr::kOk);
  platform::PlaceResidentProgram(10);
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 1);
  EXPECT_TRUE(m.children.empty());
  EXPECT_EQ(platform::ProgramBlockParagraphs(), 600);
  EXPECT_TRUE(m.Image() == image);
  EXPECT_FALSE(m.SwapFileExists());
}

// A procedure at the head of the exit chain that records whether it ran.
void LinkMarker(bool& ran) {
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous, &ran] {
    ran = true;
    runtime::Exit().exitProc = *previous;
  });
}

TEST(SwapRun, ABlockThatCannotGrowBackEndsTheProgramAtOnceWithCodeOne) {
  RunnerMachine m(RunnerRunOptions(false, false));
  m.FillHeap(2, 5000);
  platform::LeaveResidentAfterNextChild(100);
  bool exitProceduresRan = false;
  LinkMarker(exitProceduresRan);
  int code = runtime::RunProgram([] {
    RunSwapped("echo hi", kSwapFile);
    ADD_FAILURE() << "the run returned";
  });
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(exitProceduresRan);
  EXPECT_EQ(m.children.size(), 1u);
  // The swap file does not outlive the program: it holds its memory.
  EXPECT_FALSE(m.SwapFileExists());
}

// An image that does not come back whole is never a silent end: the fatal
// error report names the cause, and the program leaves through its exit
// procedures.
TEST(SwapRun, AnImageThatCannotComeBackIsAFatalErrorThatNamesTheCause) {
  struct Case {
    const char* name;
    bool xms;
    std::function<void(RunnerMachine&)> child;  // while the child runs
    std::string report;                         // from row 1 of the screen on
  };
  const Case cases[] = {
      {"the swap file was cut short", false, [](RunnerMachine& m) { fs::resize_file(m.SwapPath(), 1000); },
       "The program could not be read back: the swap file holds 1000 of the image's 10016 bytes [RunSwapped]"},
      {"the XMS block is gone", true, [](RunnerMachine&) { platform::XmsFree(State().memoryHandle); },
       "The program could not be read back: the extended memory block could not be read [RunSwapped]"},
  };
  for (const Case& c : cases) {
    RunnerMachine m(RunnerRunOptions(false, c.xms));
    m.FillHeap(2, 5000);
    m.duringChild = [&] { c.child(m); };
    bool exitProceduresRan = false;
    LinkMarker(exitProceduresRan);
    int code = runtime::RunProgram([] {
      RunSwapped("echo hi", kSwapFile);
      ADD_FAILURE() << "the run returned";
    });
    EXPECT_EQ(code, 100) << c.name;
    EXPECT_TRUE(exitProceduresRan) << c.name;
    EXPECT_EQ(m.children.size(), 1u) << c.name;
    std::string shown = m.run.Row(1) + m.run.Row(2) + m.run.Row(3);
    EXPECT_EQ(shown.substr(0, c.report.size()), c.report) << c.name;
    EXPECT_NE(shown.find("Error #100"), std::string::npos) << c.name;
    EXPECT_FALSE(m.SwapFileExists()) << c.name;
  }
}

TEST(SwapRun, TheExitProcedureGivesHeldSpaceBackAndPassesControlOn) {
  RunnerMachine m(RunnerRunOptions(false, false));
  m.FillHeap(1, 64);
  bool earlierRan = false;
  LinkMarker(earlierRan);
  InitRunnerUnit();  // the runner's procedure now comes first
  ASSERT_TRUE(AcquireSwapSpace(kSwapFile));
  ASSERT_TRUE(m.SwapFileExists());
  EXPECT_EQ(runtime::RunProgram([] { runtime::Halt(0); }), 0);
  EXPECT_FALSE(m.SwapFileExists());
  EXPECT_FALSE(State().usingFile);
  EXPECT_TRUE(earlierRan);
}

}  // namespace
}  // namespace zent::runner
