// The configuration program's shell: start-up, the main screen, the quit menu
// with its save choices, the exit banner and the error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "runtime/exit_chain.h"
#include "zentcfg/zentcfg_program.h"
#include "zentcfg_test_support.h"

namespace zent::cfg {
namespace {

using namespace testing;

constexpr uint8_t kBarAttr = 0x5F;   // white on magenta
constexpr uint8_t kHelpAttr = 0x70;  // black on light grey

// The quit menu's items: "Save" on row 4 and "No Save" on row 5, from column
// 26 to the column before the frame's right edge.
bool BarOn(const zent::testing::ScriptedRun& run, int row, int lastColumn) {
  // The last column depends on the box: the bar ends at 36 when the check mark stands behind "No
  // Save" and at 34 when it stands behind "Save".
  for (int column = 26; column <= lastColumn; ++column)
    if (run.AttrAt(column, row) != kBarAttr) return false;
  return true;
}

// Ends when the program asks for a key beyond the script, which leaves the screen as it was for
// the checks. If the program quits by itself, the expectation fails.
void RunUntilWaiting() { EXPECT_THROW(RunZentCfg({}), platform::ScriptExhausted); }

TEST(QuitMenu, WithoutAnAcceptedFormOpensOnNoSaveWithTheCheckMark) {
  zent::testing::ScriptedRun run;
  run.script().Type("q").Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(run.Cells(3, 25, 37), "┌───────────┐") << run.Dump();
  EXPECT_EQ(run.Cells(4, 25, 37), "│ Save      │");
  EXPECT_EQ(run.Cells(5, 25, 37), "│ No Save √ │");
  EXPECT_EQ(run.Cells(6, 25, 37), "└───────────┘");
  EXPECT_TRUE(BarOn(run, 5, 36)) << run.Attrs(5);
  // Columns 2 to 74 are 73 cells, so the comparison also proves that the rest of the help line is
  // blank.
  EXPECT_EQ(run.Cells(25, 2, 74), Padded("Exit program without saving any changes", 73));
  EXPECT_EQ(run.AttrAt(2, 25), kHelpAttr);
}

TEST(QuitMenu, AfterTheFormWasAcceptedOpensOnSaveWithTheCheckMark) {
  zent::testing::ScriptedRun run;
  // Ctrl-W accepts the form that e opened, even though nothing was typed into it. That alone moves
  // the quit menu's bar and check mark to Save.
  run.script().Type("e").Key(Ctrl('W')).Type("q").Wait(10);
  RunUntilWaiting();
  // The box is as wide as its longest item. With the mark behind the shorter "Save" it needs two
  // columns less than with "No Save √", and its right edge moves from 37 to 35.
  EXPECT_EQ(run.Cells(3, 25, 35), "┌─────────┐") << run.Dump();
  EXPECT_EQ(run.Cells(4, 25, 35), "│ Save  √ │");
  EXPECT_EQ(run.Cells(5, 25, 35), "│ No Save │");
  EXPECT_TRUE(BarOn(run, 4, 34)) << run.Attrs(4);
  // The frame is on column 25 and a blank on 26, so 27 is the N of "No Save" and 28 the letter
  // after it. The bar is on row 4, which leaves this row in its normal colours.
  EXPECT_EQ(run.AttrAt(27, 5), 0x74) << "hot letters red on grey again after the form";
  EXPECT_EQ(run.AttrAt(28, 5), 0x70) << "items black on grey";
  EXPECT_EQ(run.Cells(25, 2, 74), Padded("Save CHANGED configuration information and Exit program", 73));
}

// How each way out of the quit menu ends, from a file written by someone else.
struct EndingCase {
  const char* name;
  std::vector<platform::KeyWord> keys;
  // True when the file must be rewritten. If it is false, the file has to keep every byte,
  // including the tail.
  bool saved;
  bool typedX;  // an X was typed over program 1
};

// Turns a typed text into keys, one for each character. Taking element [0] gives a single key that
// can be mixed with Enter, Esc and Ctrl keys in the lists below.
std::vector<platform::KeyWord> Keys(const std::string& typed) {
  std::vector<platform::KeyWord> keys;
  for (char c : typed) keys.push_back(platform::KeyForChar(static_cast<uint8_t>(c)));
  return keys;
}

TEST(QuitMenu, SaveWritesOnlyAfterAnAcceptedForm) {
  const platform::KeyWord x = platform::KeyForChar('X');
  // A save needs both an accepted form and Save in the menu. "quit at once, Save" lacks the form
  // and "accepted, No Save" lacks the choice, so neither writes. In "abandoned, Save" the X was
  // typed but Esc dropped the form, so Save has nothing to write.
  const EndingCase cases[] = {
      {"quit at once, Enter on No Save", {Keys("q")[0], kEnter}, false, false},
      {"quit at once, Save", Keys("qs"), false, false},
      {"accepted, Enter on Save", {Keys("e")[0], x, Ctrl('W'), Keys("q")[0], kEnter}, true, true},
      {"accepted unchanged, Save", {Keys("e")[0], Ctrl('W'), Keys("q")[0], Keys("s")[0]}, true, false},
      {"accepted, No Save", {Keys("e")[0], x, Ctrl('W'), Keys("q")[0], Keys("n")[0]}, false, true},
      {"abandoned, Save", {Keys("e")[0], x, kEsc, Keys("q")[0], Keys("s")[0]}, false, true},
  };
  // The files are compared byte for byte, so whatever SampleReserved puts into the record has to
  // survive a save as well.
  const std::string original = RecordBytes(kSampleEntries, SampleReserved());
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    zent::testing::ScriptedRun run;
    // A longer file: only its first record counts, and a save cuts it to one.
    run.WriteFile("ZENT.CFG", original + "tail");
    for (platform::KeyWord key : c.keys) run.script().Key(key);
    EXPECT_EQ(RunZentCfg({}), 0);
    const std::string saved = c.typedX ? WithText(original, 0, "X") : original;
    EXPECT_EQ(run.ReadFile("ZENT.CFG"), c.saved ? saved : original + "tail");
    // The note gives the full path because the file was found at start. Without any file the
    // program saves under the bare name, as the next test shows.
    EXPECT_EQ(run.script().Showed("Writing Configuration: -> C:\\WORK_F~2\\ZENT.CFG"), c.saved);
    ExpectBanner(run, c.saved ? "New Configuration saved....." : "No Changes.....");
    EXPECT_EQ(run.video().cursorRow, 5);
    EXPECT_EQ(run.video().cursorShape, 0x0506);
  }
}

TEST(QuitMenu, SaveShowsTheWritingNoteInTheDialogColours) {
  zent::testing::ScriptedRun run;
  int noteRow = 0;
  uint8_t textAttr = 0, titleAttr = 0;
  // The note is gone from the screen when RunZentCfg returns, so its place and colours are picked
  // up on the ticks while it is visible. What was seen last stays in the variables.
  int watch = run.machine().AddTickHandler([&] {
    for (int row = 1; row <= 25; ++row) {
      // RowBytes holds one byte for each cell, so an offset in it can be turned into a column.
      // Offsets count from 0 and columns from 1, hence the + 1.
      const std::string bytes = run.video().RowBytes(row);
      if (size_t at = bytes.find("Writing Configuration: -> ZENT.CFG"); at != std::string::npos) {
        noteRow = row;
        textAttr = run.AttrAt(static_cast<int>(at) + 1, row);
      }
      if (size_t at = bytes.find(" Information "); at != std::string::npos)
        titleAttr = run.AttrAt(static_cast<int>(at) + 2, row);
    }
  });
  run.script().Type("e").Key(Ctrl('W')).Type("qs");
  EXPECT_EQ(RunZentCfg({}), 0);
  // The handler writes to local variables of this test, so it must be removed before they go out
  // of scope.
  run.machine().RemoveTickHandler(watch);
  EXPECT_EQ(noteRow, 9) << "the box's frame is on row 8";
  EXPECT_EQ(textAttr, 0x4E) << "yellow on red";
  EXPECT_EQ(titleAttr, 0x4B) << "the title in the frame colour, light cyan on red";
}

TEST(QuitMenu, EscAndThreeIdleMinutesReturnToTheMainScreen) {
  for (bool idle : {false, true}) {
    SCOPED_TRACE(idle ? "idle" : "Esc");
    zent::testing::ScriptedRun run;
    run.script().Type("q");
    // One second more than the three minutes after which the menu gives up.
    if (idle) run.script().Wait(181 * 1000);
    else run.script().Key(kEsc);
    run.script().Wait(10);
    RunUntilWaiting();
    // Row 4 held the Save item, and the background across columns 25 to 37 shows that the whole
    // width of the box was restored.
    EXPECT_EQ(run.Cells(4, 25, 37), "▒▒▒▒▒▒▒▒▒▒▒▒▒") << run.Dump();
    EXPECT_EQ(run.Cells(2, 3, 10), "External");
    EXPECT_FALSE(run.Exists("ZENT.CFG"));
  }
}

TEST(MainScreen, HelpLineFollowsTheBarAndIdleTimeOnlyRepaints) {
  zent::testing::ScriptedRun run;
  run.script().Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(run.Cells(25, 2, 75), Padded("Set External programs, Menu Items and Help line", 74));
  EXPECT_EQ(run.AttrAt(2, 25), kHelpAttr);

  zent::testing::ScriptedRun second;
  // Right after the idle time must lead to the Exit item's help line, so the pause may neither
  // move the bar nor end the program.
  second.script().Wait(181 * 1000).Key(platform::keys::kRight).Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(second.Cells(25, 2, 75), Padded("Exit program, Save or No Save option - ESC aborts Exit", 74));
  EXPECT_EQ(second.Cells(1, 1, 20), "   Configure ZENT   ");
}

TEST(Startup, NoConfigurationAnywhereSavesABareNameInTheCurrentDirectory) {
  zent::testing::ScriptedRun run;
  std::filesystem::create_directories(run.root() / "WORK");
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  run.script().Type("e").Wait(1500);
  RunUntilWaiting();
  // With no file to load, the nine fields of the form have to start blank.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(FieldCells(run, n), Padded("", FieldWidth(n))) << "field " << n;
  EXPECT_FALSE(run.Exists("ZENT.CFG")) << "nothing is created at start";
  EXPECT_FALSE(run.Exists("WORK/ZENT.CFG"));

  zent::testing::ScriptedRun second;
  std::filesystem::create_directories(second.root() / "WORK");
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  second.script().Type("e").Type("EDIT.COM").Key(Ctrl('W')).Type("q").Key(kEnter);
  EXPECT_EQ(RunZentCfg({}), 0);
  // The first field holds the typed command and the other eight are written as empty texts. The
  // record lands in WORK, the directory that was current at start.
  EXPECT_EQ(second.ReadFile("WORK/ZENT.CFG"), RecordBytes({"EDIT.COM", "", "", "", "", "", "", "", ""}));
  EXPECT_TRUE(second.script().Showed("Writing Configuration: -> ZENT.CFG"));
  EXPECT_FALSE(second.script().Showed("-> C:\\WORK\\ZENT.CFG"));
  ExpectBanner(second, "New Configuration saved.....");
}

TEST(Startup, DirectoryArgumentLoadsThatDirectorysFileAndTheStartDirectoryComesBack) {
  zent::testing::RunOptions options;
  options.extraDrives = {'D'};
  zent::testing::ScriptedRun run(options);
  std::filesystem::create_directories(run.DrivePath('D') / "TOOLS");
  std::filesystem::create_directories(run.root() / "WORK");
  // A second file with other entries lies in the start directory. If the program loaded or saved
  // this one instead of the file on D, the checks below would notice.
  run.WriteFile("WORK/ZENT.CFG", RecordBytes(kNewFileEntries));
  {
    // The file on D is written through the host path. The inner block closes the stream, so the
    // bytes are on disk before the program reads them.
    std::ofstream out(run.DrivePath('D') / "TOOLS" / "ZENT.CFG", std::ios::binary);
    out << RecordBytes(kSampleEntries);
  }
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  run.script().Type("e").Type("NEW.EXE").Key(Ctrl('W')).Type("qs");
  EXPECT_EQ(RunZentCfg({"D:\\TOOLS"}), 0);
  EXPECT_TRUE(run.script().Showed("x[T]ree")) << "the form shows the file of D:\\TOOLS";
  EXPECT_TRUE(run.script().Showed("Writing Configuration: -> D:\\TOOLS\\ZENT.CFG"));
  std::ifstream in(run.DrivePath('D') / "TOOLS" / "ZENT.CFG", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), WithText(RecordBytes(kSampleEntries), 0, "NEW.EXE"));
  EXPECT_EQ(run.ReadFile("WORK/ZENT.CFG"), RecordBytes(kNewFileEntries));
  EXPECT_EQ(platform::GetCurrentDrive(), 'C');
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\WORK");
}

TEST(Startup, ArgumentIsCutTo79Characters) {
  zent::testing::ScriptedRun run;
  // "C:\WORK_F~2" and seven components of eight letters with their
  // backslashes, then "ABCD": 79 characters.
  std::string dos = "C:\\WORK_F~2";
  std::filesystem::path host = run.root();
  for (char letter = 'A'; letter < 'H'; ++letter) {
    dos.append("\\").append(8, letter);
    // The host directory is built in step with the DOS path. Components of eight letters have the
    // same name on both sides and need no alias.
    host /= std::string(8, letter);
  }
  dos += "\\ABCD";
  host /= "ABCD";
  ASSERT_EQ(dos.size(), 79u);
  std::filesystem::create_directories(host);
  run.script().Type("e").Key(kEsc).Type("q").Key(kEnter);
  // "\MISSING" makes the argument 87 characters long. The cut at 79 removes exactly that part and
  // leaves an existing directory; uncut, the path would name nothing and the start would be
  // aborted.
  EXPECT_EQ(RunZentCfg({dos + "\\MISSING"}), 0);
  EXPECT_FALSE(run.script().Showed("Invalid Directory! - Aborting!"));
  EXPECT_TRUE(run.script().Showed("External Programs"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
}

TEST(Startup, BadDirectoryArgumentRingsShowsTheMessageAndEndsWithTheBanner) {
  for (const char* argument : {"NOSUCH", "Q:\\", "C:\\NOSUCH\\DEEPER"}) {
    SCOPED_TRACE(argument);
    zent::testing::ScriptedRun run;
    run.script().RecordFrames(true);
    // What the screen shows during the pause.
    std::string messageRow;
    int cursorRow = 0, cursorColumn = 0;
    int watch = run.machine().AddTickHandler([&] {
      // Ticks without the message are passed over, so the values from the pause survive when the
      // banner takes over the screen.
      if (run.Row(1).find("Invalid") == std::string::npos) return;
      messageRow = run.Row(1);
      cursorRow = run.video().cursorRow;
      cursorColumn = run.video().cursorColumn;
    });
    int code = RunZentCfg({argument});
    run.machine().RemoveTickHandler(watch);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run.script().Bells(), 1);
    EXPECT_EQ(messageRow, Padded("Invalid Directory! - Aborting!", 80));
    EXPECT_EQ(cursorRow, 1) << "no line break after the message";
    // The message has 30 characters, so a cursor still on its line stands in column 31.
    EXPECT_EQ(cursorColumn, 31);
    EXPECT_GE(run.script().ElapsedMs(), 2000);
    EXPECT_FALSE(run.script().Showed("Configure ZENT")) << "the main screen never shows";
    ExpectBanner(run, "No Changes.....");
    EXPECT_EQ(platform::GetCurrentDrive(), 'C');
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
  }
}

TEST(ExitHandler, ShortConfigurationReportsError100ThenTheBanner) {
  zent::testing::ScriptedRun run;
  run.WriteFile("ZENT.CFG", std::string(100, '\0'));
  run.script().Type("x");
  EXPECT_EQ(RunZentCfg({}), 0);
  for (const char* line : {"An ERROR has occured!", "Please write down the number shown, and notify the Author.",
                           "Also, please note what the program was doing", "when the error occured. Thanks!",
                           "Error: 100", "Press any key to Exit..."})
    EXPECT_TRUE(run.script().Showed(line)) << line;
  ExpectBanner(run, "No Changes.....");
  // The report waits for a key but does not take it out of the buffer, so the x is still there
  // after the program has ended.
  EXPECT_EQ(run.machine().PeekKey(), platform::KeyForChar('x')) << "the key stays in the buffer";
  EXPECT_EQ(runtime::RunTimeErrorReport(), "");
  EXPECT_EQ(run.ReadFile("ZENT.CFG"), std::string(100, '\0'));
}

TEST(ExitHandler, ExitCode97EndsWithoutAReport) {
  zent::testing::ScriptedRun run;
  int ticks = 0;
  int handler = run.machine().AddTickHandler([&] {
    // Halts the program from inside a tick, in the middle of its wait for a key. Comparing with ==
    // lets this happen on the fifth tick alone.
    if (++ticks == 5) runtime::RunErrorHalt(97);
  });
  run.script().Wait(1000);
  int code = RunZentCfg({});
  run.machine().RemoveTickHandler(handler);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(run.script().Showed("An ERROR has occured!"));
  ExpectBanner(run, "No Changes.....");
  EXPECT_EQ(runtime::RunTimeErrorReport(), "");
}

TEST(ExitHandler, StartDirectoryRemovedMeanwhileEndsWithItsErrorNumber) {
  zent::testing::ScriptedRun run;
  std::filesystem::create_directories(run.root() / "WORK");
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  // The directory goes away while the program runs.
  int handler = run.RemoveDirectoryAtNextTick("WORK");
  // WORK has to be gone before q and n end the program, which is what the wait is for.
  run.script().Wait(200).Type("qn");
  int code = RunZentCfg({});
  run.machine().RemoveTickHandler(handler);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(runtime::RunTimeErrorReport(), "Runtime error 3");
  // The banner still appears although the return to the start directory failed and the exit code
  // is 3.
  ExpectBanner(run, "No Changes.....");
}

}  // namespace
}  // namespace zent::cfg
