/*
 * Drives the Tools menu of the whole program through scripted keys and checks the menu's cells,
 * the bar's colour, the messages and the children it starts. Most tests write a ZENT.CFG or other
 * files first, then queue keys beginning with t, which opens the menu, and call RunUntilWaiting.
 * That call ends when the keys run out, with the screen still as the program left it. Where a
 * child may start, a ChildRecorder built after the run takes the place of the real starter and
 * keeps the arguments, so no command is really executed.
 */
#include "zent/tools_menu.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/exec/exec.h"
#include "platform/exec/program_lookup.h"
#include "support/scripted_run.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;

constexpr uint8_t kBarAttr = 0x5F;

// The texts must fit their slots in the record: 40 characters for command and helpLine, 15 for
// menuText. WriteConfigFile does not cut them.
struct Entry {
  std::string command, helpLine, menuText;
};

// A ZENT.CFG holding three program entries.
void WriteConfigFile(testing::ScriptedRun& run, const std::array<Entry, 3>& entries) {
  // Three pairs of command and help line take 3 * 82 = 246 bytes and three menu texts 3 * 16 = 48,
  // which makes 294. The last 80 bytes stay zero, but they have to be there for the record to be
  // complete.
  std::string record(374, '\0');
  // Stores a text as a length byte followed by its characters, so "[N]otepad" becomes a 9 and nine
  // letters. The replacement is as long as what it replaces, which keeps the record at 374 bytes;
  // the rest of the slot stays zero.
  auto put = [&](size_t offset, const std::string& text) {
    record[offset] = static_cast<char>(text.size());
    record.replace(offset + 1, text.size(), text);
  };
  for (size_t i = 0; i < 3; ++i) {
    // For the second entry, i = 1, the command goes to offset 82, the help line to 123 and the
    // menu text to 262.
    put(i * 82, entries[i].command);
    put(i * 82 + 41, entries[i].helpLine);
    put(246 + i * 16, entries[i].menuText);
  }
  run.WriteFile("ZENT.CFG", record);
}

// Records the host command line of every child instead of running it. The
// command interpreter is a shell in the run's directory named by COMSPEC.
class ChildRecorder {
 public:
  // Build it after the run, since it writes the shell into the run's directory and then sets the
  // environment block. The answer is what the starter reports back: 0 for a child that ran,
  // another number for a DOS error. The starter holds this object's address, so the recorder must
  // stay where it is while registered.
  explicit ChildRecorder(testing::ScriptedRun& run, uint16_t answer = 0) {
    run.WriteFile("sh", "#!/bin/sh\n");
    std::filesystem::permissions(run.root() / "sh", std::filesystem::perms::owner_all);
    platform::SetEnvironmentBlock(
        platform::BuildEnvironmentBlock({"COMSPEC=C:\\WORK_F~2\\SH", "PATH="}, "C:\\ZENT.EXE"));
    platform::SetChildStarter([this, answer](const platform::ExecPlan& plan, int& exitCode) {
      runs.push_back(plan.arguments);
      exitCode = 0;
      return answer;
    });
  }
  // Takes the starter away before the object goes, or the next child would be recorded into a dead
  // vector.
  ~ChildRecorder() { platform::SetChildStarter(nullptr); }
  // One element per child started, holding its arguments: the interpreter alone for an interactive
  // shell, or the interpreter, "-c" and the command.
  std::vector<std::vector<std::string>> runs;
};

// Looks at screen row 2, where the main bar lies; both columns are included.
bool Highlighted(testing::ScriptedRun& run, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (run.AttrAt(c, 2) != kBarAttr) return false;
  return true;
}

// Runs the program until it asks for a key that the script no longer has. The exception leaves
// menus open and the screen untouched for the checks that follow. A program that ends by itself
// fails the expectation, so keys that quit must not be queued here.
void RunUntilWaiting() { EXPECT_THROW(RunZent({}), platform::ScriptExhausted); }

TEST(ToolsMenu, OnlyTheFourFixedItemsWithoutAProgramWithADot) {
  // The second and third entries do have a dot, yet the frame closes on row 8: the first command
  // alone decides whether the three programs are offered.
  for (const char* command : {"", "NOTEPAD"}) {
    testing::ScriptedRun run;
    WriteConfigFile(run, {{{command, "help", "[N]otepad"}, {"TWO.COM", "", "Two"}, {"THREE.COM", "", "Three"}}});
    run.script().Type("t").Wait(100);
    RunUntilWaiting();
    EXPECT_EQ(run.Cells(3, 42, 66), "╓───────────────────────╖") << command;
    EXPECT_EQ(run.Cells(4, 44, 64), "Change Current Dir  ►") << command;
    EXPECT_EQ(run.Cells(7, 44, 55), "File Manager") << command;
    EXPECT_EQ(run.Cells(8, 42, 42), "╙") << command << "\n" << run.Dump();
  }
}

// A Linux program has no extension: it is offered when the first word of
// the command names an executable, as a path or found along PATH.
TEST(ToolsMenu, AProgramWithoutExtensionIsOfferedWhenItsFirstWordNamesAnExecutable) {
  struct Case {
    const char* command;
    bool offered;
  };
  // "Tool Box/vim" is cut at the space, and "Tool" names nothing; the alias TOOL_B~1 has no space,
  // so the same file is found through it. The readme exists on the PATH but may not be executed,
  // nano is not there, and two blanks hold no first word.
  for (Case c : {Case{"vim", true}, Case{"vim -R notes", true}, Case{"C:\\WORK_F~2\\TOOL_B~1\\vim", true},
                 Case{"Tool Box/vim", false}, Case{"TOOL_B~1/vim", true}, Case{"nano", false}, Case{"readme", false},
                 Case{"  ", false}}) {
    SCOPED_TRACE(c.command);
    testing::ScriptedRun run;
    run.WriteFile("Tool Box/vim", "#!/bin/sh\n");
    std::filesystem::permissions(run.root() / "Tool Box" / "vim", std::filesystem::perms(0755));
    run.WriteFile("Tool Box/readme", "not a program");
    platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock({"PATH=C:\\WORK_F~2\\TOOL_B~1"}, "C:\\ZENT.EXE"));
    WriteConfigFile(run, {{{c.command, "Edit with vim", "[V]im"}, {"", "", "NONE"}, {"", "", "NONE"}}});
    run.script().Type("t").Wait(100);
    RunUntilWaiting();
    std::vector<std::string> menu;
    // Nine rows cover the full menu with its seven items. The short menu ends after six, so the
    // last three must show the background.
    for (int row = 3; row <= 11; ++row) menu.push_back(run.Cells(row, 42, 66));
    const std::string shade = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
    const std::vector<std::string> offered = {
        "╓───────────────────────╖", "║ Change Current Dir  ► ║", "║ Delete Backups        ║",
        "║ Dos Shell             ║", "║ File Manager          ║", "║ Vim                   ║",
        "║ NONE                  ║", "║ NONE                  ║", "╙───────────────────────╜"};
    const std::vector<std::string> fixedOnly = {"╓───────────────────────╖",
                                                "║ Change Current Dir  ► ║",
                                                "║ Delete Backups        ║",
                                                "║ Dos Shell             ║",
                                                "║ File Manager          ║",
                                                "╙───────────────────────╜",
                                                shade,
                                                shade,
                                                shade};
    EXPECT_EQ(menu, c.offered ? offered : fixedOnly) << run.Dump();
  }
}

TEST(ToolsMenu, ProgramWithADotAddsThreeItemsAndNoneRunsAPlainShell) {
  testing::ScriptedRun run;
  WriteConfigFile(
      run, {{{"EDIT.COM", "Edit a file", "[E]dit"}, {"", "Not Defined!", "NONE"}, {"", "Not Defined!", "NONE"}}});
  ChildRecorder children(run);
  // The menu opens on its first item, so four steps down reach Edit, the fifth. The wait gives its
  // help line time to be drawn before the next step goes to the first NONE.
  run.script().Type("t").Key(kDown).Key(kDown).Key(kDown).Key(kDown).Wait(100);
  run.script().Key(kDown).Key(kEnter).Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("Edit a file" + std::string(39, ' ')));
  EXPECT_TRUE(run.script().Showed("NONE"));
  ASSERT_EQ(children.runs.size(), 1u);
  EXPECT_EQ(children.runs[0].size(), 1u) << "an empty command is an interactive shell";
  // The Dos Shell item shows this banner before its shell; a program entry without a command
  // starts the same shell but must not show it.
  EXPECT_FALSE(run.script().Showed("« ZENT - Dos Shell »"));
  EXPECT_TRUE(Highlighted(run, 43, 49)) << "the bar comes back on Tools: " << run.Attrs(2);
}

TEST(ToolsMenu, DeleteBackupsErasesBakFilesAndReopensTheMenu) {
  testing::ScriptedRun run;
  run.WriteFile("A.BAK", "a");
  run.WriteFile("B.BAK", "b");
  run.WriteFile("KEEP.TXT", "k");
  run.script().Type("t").Type("d").Wait(100);
  RunUntilWaiting();
  EXPECT_FALSE(run.Exists("A.BAK"));
  EXPECT_FALSE(run.Exists("B.BAK"));
  EXPECT_TRUE(run.Exists("KEEP.TXT"));
  EXPECT_TRUE(run.script().Showed("Deleting: A.BAK" + std::string(42, ' ')));
  EXPECT_EQ(run.Cells(4, 44, 64), "Change Current Dir  ►") << "the Tools menu is open again\n" << run.Dump();
}

TEST(ToolsMenu, DeleteBackupsKeepsAReadOnlyBackupDeletesTheOthersAndSaysWhy) {
  testing::ScriptedRun run;
  run.WriteFile("A.BAK", "a");
  run.WriteFile("Old Report.bak", "kept");
  run.WriteFile("Z.BAK", "z");
  std::filesystem::permissions(run.root() / "Old Report.bak", std::filesystem::perms::owner_read);
  // A key closes the note; the Tools menu opens again.
  run.script().Type("t").Type("d").Wait(1000).Type("x").Wait(100);
  RunUntilWaiting();
  EXPECT_FALSE(run.Exists("A.BAK"));
  EXPECT_FALSE(run.Exists("Z.BAK")) << "the backup after the one kept is deleted too";
  EXPECT_EQ(run.ReadFile("Old Report.bak"), "kept");
  int note = -1;
  // The key has closed the note by now, so the final screen no longer holds it. The recorded
  // frames are searched for the first one that does.
  const auto& frames = run.script().Frames();
  for (size_t i = 0; i < frames.size() && note < 0; ++i)
    if (frames[i].find("Kept 1 backup file(s)") != std::string::npos) note = static_cast<int>(i);
  // Stops the test while note is still -1, before it is used as an index below.
  ASSERT_GE(note, 0) << run.Dump();
  std::vector<std::string> rows;
  std::istringstream lines(frames[static_cast<size_t>(note)]);
  for (std::string line; std::getline(lines, line);)
    if (line.find("Kept 1") != std::string::npos || line.find("Old Report") != std::string::npos) rows.push_back(line);
  // The heading and a single name: the two backups that were deleted must not be listed as kept.
  ASSERT_EQ(rows.size(), 2u) << frames[static_cast<size_t>(note)];
  EXPECT_NE(rows[0].find("║ Kept 1 backup file(s) that could not be deleted: ║"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("║ Old Report.bak (read-only)"), std::string::npos) << rows[1];
  EXPECT_EQ(run.Cells(4, 44, 64), "Change Current Dir  ►") << "the Tools menu is open again\n" << run.Dump();
}

TEST(ToolsMenu, ChangeDirectoryShowsTheNewDirectoryAndEscLeavesTheBarOnQuit) {
  testing::ScriptedRun run;
  run.WriteFile("DOCS/IN.TXT", "x");
  // The list opens on [..]; DOCS is below it.
  run.script().Type("t").Type("c").Key(kDown).Key(kEnter).Wait(100).Key(kEsc).Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("Changed To => C:\\WORK_F~2\\DOCS" + std::string(11, ' ')));
  EXPECT_TRUE(run.script().Showed("[..]"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\DOCS");
  EXPECT_TRUE(Highlighted(run, 71, 76)) << run.Attrs(2);
}

TEST(ToolsMenu, ADirectoryThatCannotBeEnteredShowsTheErrorAndKeepsTheList) {
  testing::ScriptedRun run;
  run.WriteFile("Locked Room/IN.TXT", "x");
  // Read permission without execute permission lets the directory be listed but not entered.
  std::filesystem::permissions(run.root() / "Locked Room", std::filesystem::perms::owner_read);
  // Enter on LOCKED~1 (below [..]), a key for the error box, then Esc in the
  // list that is still open.
  run.script().Type("t").Type("c").Key(kDown).Key(kEnter).Wait(300).Type("x").Wait(100).Key(kEsc).Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("\"ERROR\" Changing Directory...")) << run.Dump();
  EXPECT_TRUE(run.script().Showed("TYPE: Directory Access"));
  EXPECT_FALSE(run.script().Showed("Changed To =>"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
  EXPECT_TRUE(Highlighted(run, 71, 76)) << "Esc left the list as usual: " << run.Attrs(2);
}

TEST(ToolsMenu, ArrowsMoveTheMainBarToTheNeighbours) {
  struct Case {
    platform::KeyWord key;
    int first, last;
  } cases[] = {{platform::keys::kRight, 52, 60}, {platform::keys::kLeft, 27, 40}};
  // Tools lies on columns 43 to 49, so Right has to land on the item that begins at 52 and Left on
  // the one that ends at 40.
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    run.script().Type("t").Key(c.key).Wait(100);
    RunUntilWaiting();
    EXPECT_TRUE(Highlighted(run, c.first, c.last)) << run.Attrs(2);
  }
}

TEST(ToolsMenu, DosShellShowsItsBannerAndRunsTheInterpreter) {
  testing::ScriptedRun run;
  ChildRecorder children(run);
  run.script().Type("t").Type("o").Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("« ZENT - Dos Shell »"));
  ASSERT_EQ(children.runs.size(), 1u);
  EXPECT_EQ(children.runs[0].size(), 1u);
  // After the Dos Shell the bar starts over on the first item, whereas a program entry brings it
  // back on Tools.
  EXPECT_TRUE(Highlighted(run, 27, 40)) << "the bar opens on Select Files: " << run.Attrs(2);
}

TEST(ToolsMenu, ConfigurationProgramAnnouncedOnlyInUpperCase) {
  struct Case {
    const char* command;
    bool announced;
  } cases[] = {{"ZENTCFG.EXE", true}, {"zentcfg.exe", false}};
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    WriteConfigFile(run, {{{c.command, "Configure", "[Z]entcfg"}, {"", "", "NONE"}, {"", "", "NONE"}}});
    ChildRecorder children(run);
    run.script().Type("t").Type("z").Wait(100);
    RunUntilWaiting();
    // Both spellings must start the child; only the announcement depends on the case of the
    // letters.
    EXPECT_EQ(run.script().Showed("Loading the Configuration Program, one moment...."), c.announced) << c.command;
    ASSERT_EQ(children.runs.size(), 1u) << c.command;
    ASSERT_EQ(children.runs[0].size(), 3u);
    EXPECT_EQ(children.runs[0][1], "-c");
    // Named with its DOS extension, it is the zentcfg built beside the running program.
    const std::string own = platform::OwnDirectory() + "/zentcfg";
    // The expected command depends on the build: with a zentcfg beside the test program it is that
    // file's quoted path, without one it is the command as configured.
    EXPECT_EQ(children.runs[0][2], std::filesystem::exists(own) ? platform::ShellQuoted(own) : c.command);
  }
}

TEST(ToolsMenu, AnEmptyMenuTextShiftsNoProgramOntoAnotherItem) {
  const std::array<Entry, 3> entries = {
      {{"ONE.COM", "first help", "[E]dit"}, {"TWO.COM", "second help", ""}, {"THREE.COM", "third help", "[T]hree"}}};
  testing::ScriptedRun run;
  WriteConfigFile(run, entries);
  // Down from Change Current Dir to the sixth item: the blank row is passed over.
  run.script().Type("t");
  // Four steps lead from row 4 to Edit on row 8. The fifth has to pass over the blank row 9 and
  // stop on Three in row 10.
  for (int i = 0; i < 5; ++i) run.script().Key(kDown);
  run.script().Wait(100);
  RunUntilWaiting();
  EXPECT_EQ(run.Cells(10, 44, 48), "Three") << run.Dump();
  EXPECT_EQ(run.AttrAt(44, 10), kBarAttr) << "the bar stands on Three";
  // The help line must come from the third entry; counting the visible items alone would take the
  // second.
  EXPECT_EQ(run.Cells(24, 2, 11), "third help");
  EXPECT_FALSE(run.script().Showed("second help")) << "no item stands for the program without a menu text";

  testing::ScriptedRun again;
  WriteConfigFile(again, entries);
  ChildRecorder children(again);
  // The first t opens the menu and the second is the hot letter of [T]hree. A fresh run is needed,
  // as the first one ended with its menu open.
  again.script().Type("t").Type("t").Wait(100);
  RunUntilWaiting();
  ASSERT_EQ(children.runs.size(), 1u);
  EXPECT_EQ(children.runs[0].back(), "THREE.COM");
}

TEST(ToolsMenu, RunnerErrorsAreReported) {
  testing::ScriptedRun run;
  // The starter answers 11 instead of 0, as if DOS had refused to load the child.
  ChildRecorder children(run, 11);
  run.script().Type("t").Type("o").Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("Dos Error: 11"));
}

// Without EMS and XMS the image needs the swap file; where it cannot be made
// the user is told so, and where.
TEST(ToolsMenu, ASwapFileThatCannotBeMadeIsNamedWithItsDirectory) {
  testing::RunOptions options;
  options.ems = false;
  options.xms = false;
  testing::ScriptedRun run(options);
  ChildRecorder children(run);  // its block names no runtime directory: /tmp, which lies on no drive here
  run.script().Type("t").Type("o").Wait(100);
  RunUntilWaiting();
  EXPECT_TRUE(run.script().Showed("Unable to create the swap file in /tmp!"));
  EXPECT_FALSE(run.script().Showed("Unable to allocate memory!"));
  // The swap file is made before the child is started, so a failure there must leave the recorder
  // empty.
  EXPECT_TRUE(children.runs.empty());
}

}  // namespace
}  // namespace zent::app
