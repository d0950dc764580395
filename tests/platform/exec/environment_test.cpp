/*
 * Checks a DOS environment block: its layout in bytes, how it is made from host variables and how
 * lookups read it. The layout tests call the builder and the readers directly, while the others
 * first start a machine, because GetEnv, EnvironmentSize and EnvironmentBlock work on the current
 * machine's block. SetEnvironmentBlock replaces that block, and later lookups read the new one.
 */
#include "platform/exec/environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

namespace fs = std::filesystem;
using testing::RunOptions;
using testing::ScriptedRun;

std::string Bytes(std::span<const uint8_t> block) { return std::string(block.begin(), block.end()); }
// Text with NULs inside must come as a string built with its length, or the view would end at the
// first NUL.
std::vector<uint8_t> BlockOf(std::string_view bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

// The empty entry has to vanish: an empty string is what ends the list, so keeping it would hide
// BB.
TEST(EnvironmentLayout, EntriesEmptyEntryCountAndPathPaddedToParagraphs) {
  std::vector<uint8_t> block = BuildEnvironmentBlock({"A=1", "", "BB=x y"}, "C:\\ZENT.EXE");
  // 4 bytes for A=1, 7 for BB=x y, 1 to end the list, 2 for the count word and 12 for the path
  // make 26; the literal's own terminator is the 27th and already padding.
  std::string expected(
      "A=1\0BB=x y\0\0\x01\0"
      "C:\\ZENT.EXE\0",
      27);
  expected.resize(32, '\0');
  EXPECT_EQ(Bytes(block), expected);

  EXPECT_EQ(EnvironmentEntries(block), (std::vector<std::string>{"A=1", "BB=x y"}));
  EXPECT_EQ(EnvironmentProgramPath(block), "C:\\ZENT.EXE");
}

TEST(EnvironmentLayout, EmptyListStillHasItsEndAndPath) {
  std::vector<uint8_t> block = BuildEnvironmentBlock({}, "Z");
  // An empty list is a single NUL; the count word 1, Z and its NUL follow, 5 bytes padded by 11 to
  // one paragraph.
  EXPECT_EQ(Bytes(block), std::string("\0\x01\x00Z\0", 5) + std::string(11, '\0'));
  EXPECT_TRUE(EnvironmentEntries(block).empty());
  EXPECT_EQ(EnvironmentProgramPath(block), "Z");
}

// A machine whose drive C: is a temporary directory and D: is the host /bin.
class HostEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/zent-env-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "Long Tools");
    std::ofstream(root_ / "bin" / "zsh") << "#!/bin/sh\n";
  }
  // The scope refers to the machine, so it goes first. The working directory is restored before
  // the tree is removed, so the process is not left in a deleted directory.
  void TearDown() override {
    scope_.reset();
    machine_.reset();
    fs::current_path(savedCwd_);
    fs::remove_all(root_);
  }
  // A test may call this repeatedly: the old scope and machine are gone before the new ones are
  // made.
  void Start(std::vector<std::string> environment) {
    scope_.reset();
    machine_.reset();
    MachineConfig config;
    config.drives['C'] = root_.string();
    config.drives['D'] = "/bin";
    config.environment = std::move(environment);
    config.useProcessEnvironment = false;
    machine_ = std::make_unique<Machine>(std::make_unique<ScriptedHost>(), config);
    scope_ = std::make_unique<MachineScope>(*machine_);
  }
  std::string Host(const std::string& relative) const { return (root_ / relative).string(); }

  fs::path savedCwd_, root_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<MachineScope> scope_;
};

TEST_F(HostEnvironment, BlockKeepsHostOrderWithPathAsDosPaths) {
  // Of the five PATH parts only the first and last remain: the others lie on no drive, are empty
  // or are relative.
  Start({"HOME=/home/someone",
         "PATH=" + Host("bin") + ":/usr/local/nowhere-on-no-drive::relative:" + Host("Long Tools"),
         "COMSPEC=" + Host("bin/zsh"), "LANG=C.UTF-8"});
  EXPECT_EQ(EnvironmentEntries(EnvironmentBlock()),
            (std::vector<std::string>{"HOME=/home/someone", "PATH=C:\\BIN;C:\\LONG_T~1", "COMSPEC=C:\\BIN\\ZSH",
                                      "LANG=C.UTF-8"}));
  EXPECT_EQ(GetEnv("PATH"), "C:\\BIN;C:\\LONG_T~1");
  EXPECT_EQ(GetEnv("LANG"), "C.UTF-8");
  // A name has to match whole; PAT is only the start of PATH.
  EXPECT_EQ(GetEnv("PAT"), "");
  EXPECT_EQ(GetEnv("MISSING"), "");
  EXPECT_EQ(EnvironmentSize() % 16, 0u);
  EXPECT_EQ(EnvironmentSize(), EnvironmentBlock().size());
  // The test program lies on no drive, so its path is its name.
  EXPECT_EQ(EnvironmentProgramPath(EnvironmentBlock()), "EXEC_TESTS");
}

TEST_F(HostEnvironment, ComspecFromTheHostOrTheUsersShell) {
  struct Case {
    std::vector<std::string> host;
    std::string comspec;
  };
  // DosPathOf needs a machine for its drives, so one runs before the cases are built.
  Start({});
  const std::string binSh = DosPathOf("/bin/sh");  // on drive D:
  ASSERT_EQ(binSh.substr(0, 3), "D:\\");
  // A COMSPEC from the host wins over SHELL and stays as it is when it names no host file on a
  // drive.
  std::vector<Case> cases = {
      {{"SHELL=" + Host("bin/zsh")}, "C:\\BIN\\ZSH"},
      {{"SHELL=/usr/local/bin/on-no-drive"}, binSh},  // falls back to /bin/sh
      {{"SHELL=relative/sh"}, binSh},
      {{}, binSh},
      {{"COMSPEC=D:\\COMMAND.COM", "SHELL=" + Host("bin/zsh")}, "D:\\COMMAND.COM"},
      {{"COMSPEC=/on/no/drive"}, "/on/no/drive"},
  };
  for (const Case& c : cases) {
    Start(c.host);
    EXPECT_EQ(GetEnv("COMSPEC"), c.comspec) << (c.host.empty() ? "(empty)" : c.host.front());
    int count = 0;
    // Exactly one entry: a host COMSPEC must not be joined by a second one made from SHELL.
    for (const std::string& entry : EnvironmentEntries(EnvironmentBlock())) count += EntryName(entry) == "COMSPEC";
    EXPECT_EQ(count, 1);
  }
}

TEST(EnvironmentBlock, ANewBlockIsSeenByLookupsAndSizedInParagraphs) {
  ScriptedRun run(RunOptions{.environment = {"PATH=", "PROMPT=$p$g"}});
  EXPECT_EQ(GetEnv("PROMPT"), "$p$g");
  size_t before = EnvironmentSize();

  std::vector<uint8_t> fresh = BuildEnvironmentBlock({"PROMPT=[X]$_$p$g", "PATH=C:\\"}, "C:\\ZENT.EXE");
  fresh.resize(fresh.size() + 256, 0);  // room to spare, as the child environment has
  SetEnvironmentBlock(fresh);
  EXPECT_EQ(GetEnv("PROMPT"), "[X]$_$p$g");
  // The spare room counts: 41 bytes padded to 48, plus 256, give 304.
  EXPECT_EQ(EnvironmentSize(), fresh.size());
  EXPECT_GT(EnvironmentSize(), before);
  EXPECT_EQ(Bytes(EnvironmentBlock()), Bytes(fresh));

  SetEnvironmentBlock(BlockOf(std::string("A=1\0\0", 5)));
  EXPECT_EQ(EnvironmentSize(), 16u);
  EXPECT_EQ(GetEnv("A"), "1");
}

TEST(EnvironmentBlock, ABlockWithoutItsEndIsReadOnlyToItsSize) {
  ScriptedRun run;
  // The text fills exactly one paragraph, so rounding up adds no NUL, and the value has to end
  // with the block.
  SetEnvironmentBlock(BlockOf("X=0123456789abcd"));  // 16 bytes, no NUL at all
  EXPECT_EQ(GetEnv("X"), "0123456789abcd");
  EXPECT_EQ(EnvironmentProgramPath(EnvironmentBlock()), "");
}

// The inner braces end the first run before the second starts from the same host list, so the
// changed block must not carry over.
TEST(EnvironmentBlock, EachRunStartsFromTheHostEnvironment) {
  {
    ScriptedRun run(RunOptions{.environment = {"NAME=first"}});
    SetEnvironmentBlock(BuildEnvironmentBlock({"NAME=changed"}, ""));
    EXPECT_EQ(GetEnv("NAME"), "changed");
  }
  ScriptedRun run(RunOptions{.environment = {"NAME=first"}});
  EXPECT_EQ(GetEnv("NAME"), "first");
}

}  // namespace
}  // namespace zent::platform
