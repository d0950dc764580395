// The children's environment: the new PROMPT first, the old one gone, the
// rest copied in order, the block's tail kept, taken from the heap.
#include "runner/child_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exec/environment.h"
#include "platform/machine/machine.h"
#include "runner/swap_runner.h"
#include "runner_test_support.h"
#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::runner {
namespace {

using zent::testing::RunOptions;
using zent::testing::ScriptedRun;

const std::string kOwnPrompt = "PROMPT=[ZENT] Type \"EXIT\" to Return!$_";

// What start-up passes: the own prompt followed by the user's.
std::string StartupPromptEntry() { return kOwnPrompt + platform::GetEnv("PROMPT"); }

void InstallBlock(const std::vector<std::string>& entries) {
  platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock(entries, "C:\\ZENT\\ZENT.EXE"));
}

TEST(ChildEnvironment, TheNewPromptComesFirstAndTheOldOneIsGone) {
  ScriptedRun run;
  InstallBlock({"PATH=C:\\DOS", "PROMPT=$p$g", "TEMP=C:\\TMP", "PROMPTS=kept", "COMSPEC=C:\\COMMAND.COM"});
  size_t oldSize = platform::EnvironmentSize();
  platform::HeapArena& heap = run.machine().Heap();
  size_t freeBefore = heap.MemAvail();

  InstallChildEnvironment(StartupPromptEntry());

  std::span<const uint8_t> block = platform::EnvironmentBlock();
  EXPECT_EQ(platform::EnvironmentEntries(block),
            (std::vector<std::string>{kOwnPrompt + "$p$g", "PATH=C:\\DOS", "TEMP=C:\\TMP", "PROMPTS=kept",
                                      "COMSPEC=C:\\COMMAND.COM"}));
  EXPECT_EQ(platform::EnvironmentProgramPath(block), "C:\\ZENT\\ZENT.EXE");
  EXPECT_EQ(block[block.size() - 1], 0);
  EXPECT_EQ(platform::EnvironmentSize(), oldSize + 256);
  EXPECT_EQ(platform::GetEnv("COMSPEC"), "C:\\COMMAND.COM");
  // The block was taken from the heap (and so lies in the image a run swaps out).
  EXPECT_EQ(heap.MemAvail(), freeBefore - (oldSize + 256));
}

TEST(ChildEnvironment, WithPromptUnsetTheEntryEndsAfterTheLineBreakCode) {
  ScriptedRun run;
  InstallBlock({"PATH=C:\\DOS", "TEMP=C:\\TMP"});
  InstallChildEnvironment(StartupPromptEntry());
  EXPECT_EQ(platform::EnvironmentEntries(platform::EnvironmentBlock()),
            (std::vector<std::string>{kOwnPrompt, "PATH=C:\\DOS", "TEMP=C:\\TMP"}));
}

TEST(ChildEnvironment, AFullBlockIsCopiedWholeWithRoomForTheNewEntry) {
  ScriptedRun run;
  // Entries that fill their block to the last paragraph, the longest prompt
  // entry, and an entry past 255 characters that is cut.
  std::vector<std::string> entries;
  for (int i = 0; i < 30; ++i) entries.push_back("VAR" + std::to_string(i + 10) + "=" + std::string(200, 'a' + i % 26));
  entries.push_back("LONG=" + std::string(300, 'z'));
  entries.push_back("PROMPT=" + std::string(200, 'p'));
  InstallBlock(entries);
  size_t oldSize = platform::EnvironmentSize();
  std::string prompt = "PROMPT=" + std::string(300, 'n');

  InstallChildEnvironment(prompt);

  std::vector<std::string> expected = {prompt.substr(0, 255)};
  for (int i = 0; i < 30; ++i) expected.push_back(entries[static_cast<size_t>(i)]);
  expected.push_back(("LONG=" + std::string(300, 'z')).substr(0, 255));
  std::span<const uint8_t> block = platform::EnvironmentBlock();
  EXPECT_EQ(platform::EnvironmentEntries(block), expected);
  EXPECT_EQ(platform::EnvironmentProgramPath(block), "C:\\ZENT\\ZENT.EXE");
  EXPECT_EQ(platform::EnvironmentSize(), oldSize + 256);
}

TEST(ChildEnvironment, TooLittleHeapWritesInsufficientMemoryAndEndsWithCodeZero) {
  struct Case {
    size_t shortBy;  // bytes fewer than the block's size + 256 left free
    bool fits;
  };
  for (Case c : {Case{0, true}, Case{16, false}}) {
    ScriptedRun run;
    InstallBlock({"PATH=C:\\DOS", "PROMPT=$p$g"});
    size_t need = platform::EnvironmentSize() + 256;
    platform::HeapArena& heap = run.machine().Heap();
    // Leave exactly `need` bytes free, or fewer.
    ASSERT_NE(heap.Allocate(heap.Capacity() - need + c.shortBy), nullptr);
    bool exitProcedureRan = false;
    runtime::InstallExitProc([&] { exitProcedureRan = true; });
    int code = runtime::RunProgram([] { InstallChildEnvironment(kOwnPrompt); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(exitProcedureRan);
    std::vector<std::string> entries = platform::EnvironmentEntries(platform::EnvironmentBlock());
    if (c.fits) {
      EXPECT_EQ(entries.front(), kOwnPrompt);
      EXPECT_EQ(run.Row(1).find("Insufficient memory"), std::string::npos);
    } else {
      EXPECT_EQ(entries, (std::vector<std::string>{"PATH=C:\\DOS", "PROMPT=$p$g"}));
      EXPECT_EQ(run.Row(1).substr(0, 20), "Insufficient memory ");
      // The line break took the cursor to the next row's start.
      EXPECT_EQ(run.video().cursorRow, 2);
      EXPECT_EQ(run.video().cursorColumn, 1);
    }
  }
}

TEST(ChildEnvironment, AChildGetsTheProgramsEnvironmentWithThePromptFirstAndNothingElseOfOurs) {
  testing::RunnerMachine m;
  InstallChildEnvironment(StartupPromptEntry());
  for (const char* command : {"", "echo"}) {
    m.children.clear();
    ASSERT_EQ(RunSwapped(command, testing::kSwapFile), 0);
    ASSERT_EQ(m.children.size(), 1u);
    // The runner's shell is a POSIX one: PROMPT also becomes its PS1.
    EXPECT_EQ(m.children[0].plan.environment,
              (std::vector<std::string>{kOwnPrompt + "$p$g", "PATH=", "COMSPEC=C:\\BIN\\SH",
                                        "XDG_RUNTIME_DIR=" + (m.run.root() / "Run Time").string(),
                                        "PS1=[ZENT] Type \"EXIT\" to Return!\n${PWD}>"}))
        << "command: " << command;
  }
}

TEST(ChildEnvironment, TheShellShowsTheReminderAboveTheUsersPrompt) {
  testing::RunnerMachine m;
  platform::SetChildStarter(nullptr);  // a real /bin/sh
  InstallChildEnvironment(StartupPromptEntry());
  ASSERT_EQ(RunSwapped("printf %s \"$PROMPT\" > prompt.txt; printf %s \"$PS1\" > ps1.txt", testing::kSwapFile), 0);
  EXPECT_EQ("PROMPT=" + m.run.ReadFile("prompt.txt"), kOwnPrompt + "$p$g");
  EXPECT_EQ(m.run.ReadFile("ps1.txt"), "[ZENT] Type \"EXIT\" to Return!\n${PWD}>");
}

}  // namespace
}  // namespace zent::runner
