#include "platform/exec/exec.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/exec/dos_prompt.h"
#include "platform/exec/environment.h"
#include "platform/exec/program_lookup.h"
#include "platform/memory/dos_memory.h"
#include "support/scripted_run.h"

namespace zent::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedRun;

constexpr uint16_t kResident = 656;

// A scripted run whose C:\BIN\SH is the host's /bin/sh, with the program's
// block already shrunk as the runner leaves it for a child.
class Exec : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(run_.root() / "bin");
    fs::create_symlink("/bin/sh", run_.root() / "bin" / "sh");
    ASSERT_EQ(ResizeBlock(kResident), doserr::kOk);
  }
  // A program of the test's own, in place of whatever stood there (a link
  // to a host program is replaced, never written through).
  void WriteProgram(const std::string& relative, const std::string& bytes, fs::perms mode) {
    fs::remove(run_.root() / relative);
    run_.WriteFile(relative, bytes);
    fs::permissions(run_.root() / relative, mode);
  }
  std::string Host(const std::string& relative) const { return (run_.root() / relative).string(); }

  ScriptedRun run_{zent::testing::InDriveRoot()};
};

TEST_F(Exec, ShellRunsTheCommandAfterSlashCWithTheBlocksEnvironment) {
  std::vector<uint8_t> block =
      BuildEnvironmentBlock({"GREETING=hello from the block", "PATH=C:\\BIN", "PROMPT=$p$g"}, "C:\\ZENT.EXE");
  uint16_t code =
      DosExec("C:\\BIN\\SH",
              "/C echo \"$GREETING\" > out.txt; echo \"$PATH\" >> out.txt; printf %s \"$PS1\" >> out.txt", block);
  ASSERT_EQ(code, doserr::kOk);
  EXPECT_EQ(run_.ReadFile("out.txt"), "hello from the block\n" + Host("bin") + "\n${PWD}>");
  EXPECT_EQ(run_.script().ChildRuns(), 1);  // the terminal went to the child
  EXPECT_EQ(LastChildExitCode(), 0);
}

TEST_F(Exec, TheCurrentBlockServesWhenNoneIsGiven) {
  SetEnvironmentBlock(BuildEnvironmentBlock({"MARK=current"}, "C:\\ZENT.EXE"));
  ASSERT_EQ(DosExec("C:\\BIN\\SH", "/c echo $MARK > out.txt; exit 7"), doserr::kOk);
  EXPECT_EQ(run_.ReadFile("out.txt"), "current\n");
  EXPECT_EQ(LastChildExitCode(), 7);
}

TEST_F(Exec, TheChildStartsInTheCurrentDirectory) {
  fs::create_directories(run_.root() / "WORK");
  ASSERT_EQ(ChangeDir("C:\\WORK"), doserr::kOk);
  ASSERT_EQ(DosExec("C:\\BIN\\SH", "/C pwd > here.txt"), doserr::kOk);
  EXPECT_EQ(run_.ReadFile("WORK/here.txt"), Host("WORK") + "\n");
}

TEST_F(Exec, InterruptsReachTheChildButNotTheProgram) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  // An interrupt sent to the waiting program leaves it running, while the
  // child falls to one as usual.
  ASSERT_EQ(
      DosExec("C:\\BIN\\SH",
              "/C kill -INT $PPID; kill -QUIT $PPID; echo alive > alive.txt; kill -INT $$; echo immune > immune.txt"),
      doserr::kOk);
  EXPECT_EQ(run_.ReadFile("alive.txt"), "alive\n");
  EXPECT_FALSE(run_.Exists("immune.txt"));
  EXPECT_EQ(LastChildExitCode(), 128 + SIGINT);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(Exec, FailuresAnswerDosCodesWithoutStartingAChild) {
  WriteProgram("plain.txt", "echo never\n", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(run_.root() / "folder");
  struct Case {
    std::string path;
    uint16_t code;
  };
  const Case cases[] = {
      {"", doserr::kFileNotFound},
      {"   ", doserr::kFileNotFound},
      {"C:\\MISSING.EXE", doserr::kFileNotFound},
      {"C:\\PLAIN.TXT", doserr::kAccessDenied},  // no execute permission
      {"C:\\FOLDER", doserr::kAccessDenied},
  };
  for (const Case& c : cases) EXPECT_EQ(DosExec(c.path, "/C echo hi > out.txt"), c.code) << "'" << c.path << "'";
  EXPECT_EQ(run_.script().ChildRuns(), 0);
  EXPECT_FALSE(run_.Exists("out.txt"));
}

TEST_F(Exec, AFileTheHostCannotRunIsABadFormat) {
  WriteProgram("JUNK.EXE", std::string("MZ\x90\0\3\0\0\0", 8), fs::perms::owner_all);
  EXPECT_EQ(DosExec("C:\\JUNK.EXE", ""), doserr::kBadFormat);
}

TEST_F(Exec, WithoutFreeMemoryAboveTheBlockNothingRuns) {
  ASSERT_EQ(ResizeBlock(kConventionalTop - kProgramSegment), doserr::kOk);
  EXPECT_EQ(DosExec("C:\\BIN\\SH", "/C echo hi > out.txt"), doserr::kNotEnoughMemory);
  EXPECT_EQ(run_.script().ChildRuns(), 0);
  EXPECT_FALSE(run_.Exists("out.txt"));
}

TEST_F(Exec, ShellTailsBecomeHostArguments) {
  WriteProgram("bin/tool", "#!/bin/sh\n", fs::perms::owner_all);
  struct Case {
    std::string program, tail;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"C:\\BIN\\SH", "/C echo hi > out.txt", {"sh", "-c", "echo hi > out.txt"}},
      {"C:\\BIN\\SH", "  /c dir /w", {"sh", "-c", "dir /w"}},
      {"C:\\BIN\\SH", "/C", {"sh", "-c", ""}},
      {"C:\\BIN\\SH", "", {"sh"}},  // interactive
      {"C:\\BIN\\SH", "/Cx script", {"sh", "/Cx", "script"}},
      {"C:\\BIN\\SH", "job.sh  one", {"sh", "job.sh", "one"}},
      {"C:\\BIN\\TOOL", "/C one \"two  three\" fo\"u\"r", {"tool", "/C", "one", "two  three", "four"}},
      {"c:\\bin\\tool", "caf\x82", {"tool", "caf\xc3\xa9"}},  // CP437 e-acute as UTF-8
  };
  for (const Case& c : cases) {
    ExecPlan plan;
    ASSERT_EQ(PlanExec(c.program, c.tail, {}, plan), doserr::kOk) << c.tail;
    EXPECT_EQ(plan.hostProgram, Host(c.program.find("SH") != std::string::npos ? "bin/sh" : "bin/tool"));
    EXPECT_EQ(plan.arguments, c.arguments) << c.tail;
  }
}

TEST_F(Exec, TheSeamReplacesTheChildAndAResidentChildKeepsTheBlockSmall) {
  std::vector<ExecPlan> started;
  SetChildStarter([&](const ExecPlan& plan, int& exitCode) {
    started.push_back(plan);
    exitCode = 3;
    return doserr::kOk;
  });
  LeaveResidentAfterNextChild(200);
  ASSERT_EQ(DosExec("C:\\BIN\\SH", "/C edit"), doserr::kOk);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"sh", "-c", "edit"}));
  EXPECT_EQ(LastChildExitCode(), 3);
  EXPECT_EQ(run_.script().ChildRuns(), 1);  // the stand-in got the terminal as a child does
  uint16_t largest = 0;
  EXPECT_EQ(ResizeBlock(kConventionalTop - kProgramSegment, largest), doserr::kNotEnoughMemory);
  EXPECT_EQ(largest, kResident);
}

TEST(PromptToPs1, DosPromptCodes) {
  struct Case {
    std::string prompt, ps1;
  };
  const Case cases[] = {
      {"$p$g", "${PWD}>"},
      {"$P$G", "${PWD}>"},
      {"$n$g", "D>"},
      {"a$_b", "a\nb"},
      {"$l$b$q", "<|="},
      {"$$ ", "$ "},
      {"$$HOME", "\\$HOME"},  // stays a dollar sign, not an expansion
      {"$$$p", "\\$${PWD}"},  // ... also before the directory
      {"$e[1m$h", "\x1b[1m\b"},
      {"$t", "$(date +%H:%M:%S)"},
      {"$d", "$(date \"+%a %m-%d-%Y\")"},
      {"[$v$x]", "[]"},  // codes DOS does not know show nothing
      {"end$", "end"},
      {"a\\b`c", "a\\\\b\\`c"},
      {"[ZENT] Type \"EXIT\" to Return!$_$p$g", "[ZENT] Type \"EXIT\" to Return!\n${PWD}>"},
  };
  for (const Case& c : cases) EXPECT_EQ(PromptToPs1(c.prompt, 'D'), c.ps1) << c.prompt;
}

TEST(PromptToOtherShells, ZshPromptEscapesAndFishCommands) {
  struct Case {
    std::string prompt, zsh, fish;
  };
  const Case cases[] = {
      {"$p$g", "%/>", "printf '%s' \"$PWD\"; printf '%s' '>'"},
      {"100% $n:", "100%% D:", "printf '%s' '100% D:'"},
      {"$t $d", "%D{%H:%M:%S} %D{%a %m-%d-%Y}",
       "printf '%s' (date +%H:%M:%S); printf '%s' ' '; printf '%s' (date '+%a %m-%d-%Y')"},
      {"it's\\$_", "it's\\\n", "printf '%s' 'it\\'s\\\\\n'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromptToZsh(c.prompt, 'D'), c.zsh) << c.prompt;
    EXPECT_EQ(PromptToFish(c.prompt, 'D'), c.fish) << c.prompt;
  }
}

// Each shell as the user has it: the reminder goes in front of the prompt the
// user's own files set (or, without such a file, of the PS1 the user
// exported), and EXIT in any mix of cases leaves the shell.
TEST_F(Exec, AnInteractiveShellKeepsTheReminderAndLeavesOnExitInAnyCase) {
  const std::string home = Host("Shell Home");
  struct Case {
    const char* shell;
    StartupVia via;
    const char* userFile;  // below the home directory; empty: the user has none
    std::string userFileText;
    std::string exportedPs1;  // empty: none exported
    const char* showPrompt;   // writes the prompt the shell would show to the file ps1
    std::string expected;
  } cases[] = {
      {"bash", StartupVia::kRcFileOption, ".bashrc", "PS1='mine> '\n", "", "printf %s \"$PS1\"", "[ZENT]\nmine> "},
      {"bash", StartupVia::kRcFileOption, "", "", "exported> ", "printf %s \"$PS1\"", "[ZENT]\nexported> "},
      {"sh", StartupVia::kEnvVariable, ".shrc", "PS1='mine> '\n", "", "printf %s \"$PS1\"", "[ZENT]\nmine> "},
      {"zsh", StartupVia::kZdotdir, ".zshrc", "PS1='mine> '\n", "", "print -rn -- \"$PS1\"", "[ZENT]\nmine> "},
      {"zsh", StartupVia::kZdotdir, "", "", "exported> ", "print -rn -- \"$PS1\"", "[ZENT]\nexported> "},
      {"fish", StartupVia::kNone, ".config/fish/config.fish", "function fish_prompt; printf 'mine> '; end\n", "",
       "fish_prompt", "[ZENT]\nmine> "},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.shell) + " with " + (*c.userFile ? c.userFile : "an exported PS1");
    // Every shell the project's CI installs is here; this guards other machines.
    ASSERT_EQ(std::system(("command -v " + std::string(c.shell) + " > /dev/null").c_str()), 0) << c.shell;
    fs::remove_all(home);
    fs::create_directories(home);
    std::vector<std::string> entries = {"PROMPT=[ZENT]$_", "PATH=C:\\BIN"};
    if (c.via == StartupVia::kEnvVariable) entries.push_back("ENV=" + home + "/" + c.userFile);
    if (!c.exportedPs1.empty()) entries.push_back("PS1=" + c.exportedPs1);
    if (*c.userFile) run_.WriteFile("Shell Home/" + std::string(c.userFile), c.userFileText);
    WriteProgram("bin/" + std::string(c.shell), "", fs::perms::owner_all);
    ExecPlan plan;
    ASSERT_EQ(PlanExec("C:\\BIN\\" + std::string(c.shell), "", BuildEnvironmentBlock(entries, "C:\\ZENT.EXE"), plan),
              0);
    EXPECT_EQ(plan.startupVia, c.via) << what;
    EXPECT_TRUE(plan.reminder.empty()) << what;
    // The start-up files as the run writes them, and the way the shell is told.
    fs::remove_all(run_.root() / "rc");
    fs::create_directories(run_.root() / "rc");
    for (const StartupFile& file : plan.startupFiles) run_.WriteFile("rc/" + file.name, file.text);
    std::string first = plan.startupFiles.empty() ? "" : Host("rc/" + plan.startupFiles.front().name);
    std::string options;
    for (size_t i = 1; i < plan.arguments.size(); ++i) options.append(" ").append(ShellQuoted(plan.arguments[i]));
    std::string told = c.via == StartupVia::kRcFileOption  ? std::string(" --rcfile '").append(first).append("'")
                       : c.via == StartupVia::kEnvVariable ? ""
                                                           : "";
    std::string environment = c.via == StartupVia::kEnvVariable ? std::string(" ENV='").append(first).append("'")
                              : c.via == StartupVia::kZdotdir ? std::string(" ZDOTDIR='").append(Host("rc")).append("'")
                                                              : "";
    for (const std::string& entry : plan.environment)
      if (EntryName(entry) == "PS1") environment.append(" ").append(ShellQuoted(entry));
    run_.WriteFile("input", std::string(c.showPrompt) + " > ps1; eXiT\necho still here\n");
    std::string command = "cd '" + run_.root().string() + "' && env -i HOME='" + home + "' PATH=/usr/bin:/bin" +
                          environment + " " + c.shell + told + options + " -i < input > out 2> /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << what;
    EXPECT_EQ(run_.ReadFile("ps1"), c.expected) << what << ": the reminder, then the user's prompt";
    EXPECT_EQ(run_.ReadFile("out").find("still here"), std::string::npos) << what << ": EXIT left the shell";
  }
  // A shell with a command gets no start-up file, and holds its output when it fails.
  ExecPlan plan;
  ASSERT_EQ(PlanExec("C:\\BIN\\SH", "/C echo", BuildEnvironmentBlock({"PROMPT=[ZENT]$_"}, "C:\\ZENT.EXE"), plan), 0);
  EXPECT_TRUE(plan.startupFiles.empty());
  EXPECT_TRUE(plan.holdOnFailure);
}

// A shell that takes no start-up text is told the reminder as a line of its
// own, with the exit it knows.
TEST_F(Exec, AnotherShellGetsTheReminderAsALineThatSaysExit) {
  WriteProgram("bin/tcsh", "", fs::perms::owner_all);
  ExecPlan plan;
  ASSERT_EQ(PlanExec("C:\\BIN\\TCSH", "",
                     BuildEnvironmentBlock({"PROMPT=[ZENT] Type \"EXIT\" to Return!$_$p$g"}, "C:\\ZENT.EXE"), plan),
            0);
  EXPECT_EQ(plan.reminder, "");  // a prompt that shows the user's own last line replaces it: nothing to remind of
  ASSERT_EQ(PlanExec("C:\\BIN\\TCSH", "",
                     BuildEnvironmentBlock({"PROMPT=[ZENT] Type \"EXIT\" to Return!$_"}, "C:\\ZENT.EXE"), plan),
            0);
  EXPECT_EQ(plan.reminder, "[ZENT] Type \"exit\" to Return!");
  EXPECT_EQ(plan.arguments, (std::vector<std::string>{"tcsh"}));
}

TEST_F(Exec, HostEnvironmentOfABlock) {
  const std::string userPrompt = geteuid() == 0 ? "# " : "$ ";
  struct Case {
    std::vector<std::string> entries;
    bool posixShell;
    std::vector<std::string> host;
  };
  const Case cases[] = {
      {{"PATH=C:\\BIN;Q:\\NO DRIVE;;C:\\", "A=1"}, false, {"PATH=" + Host("bin") + ":" + run_.root().string(), "A=1"}},
      {{"PROMPT=$p$g", "PS1=old"}, false, {"PROMPT=$p$g", "PS1=old"}},
      {{"PROMPT=$p$g", "PS1=old"}, true, {"PROMPT=$p$g", "PS1=${PWD}>"}},
      {{"PROMPT=[ZENT]$_", "PS1=\\u> "}, true, {"PROMPT=[ZENT]$_", "PS1=[ZENT]\n\\u> "}},
      {{"PROMPT=[ZENT]$_"}, true, {"PROMPT=[ZENT]$_", "PS1=[ZENT]\n" + userPrompt}},
      {{"PS1=mine"}, true, {"PS1=mine"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostEnvironmentOf(BuildEnvironmentBlock(c.entries, "C:\\ZENT.EXE"), c.posixShell, 'C'), c.host)
        << c.entries.front();
}

}  // namespace
}  // namespace zent::platform
