// The External Programs form: its nine fields, the help line of each, the
// "@K" picture, the capacities, F1 help, and completing or abandoning it.
#include <gtest/gtest.h>

#include "zentcfg/programs_editor.h"
#include "zentcfg/zentcfg_program.h"
#include "zentcfg_test_support.h"

namespace zent::cfg {
namespace {

using namespace testing;
using platform::keys::kEnd;
using platform::keys::kRight;

constexpr uint8_t kFieldAttr = 0x0F;      // white on black
constexpr uint8_t kHighlightAttr = 0x70;  // black on light grey

// Plays the queued keys until the program asks for one more, which ends it with ScriptExhausted.
// The screen stays in the run as it was then, ready to be checked. Scripts that quit the program
// call RunZentCfg themselves and expect 0.
void RunUntilWaiting() { EXPECT_THROW(RunZentCfg({}), platform::ScriptExhausted); }

// Opens the form over a file of the sample entries.
void OpenFormOnSample(zent::testing::ScriptedRun& run) {
  // The file has to exist before the program starts. The key below is only queued, so a test can
  // add its own keys behind it.
  run.WriteFile("ZENT.CFG", RecordBytes(kSampleEntries, SampleReserved()));
  run.script().Type("e");
}

TEST(ExternalProgramsEditor, ShowsTheNineWorkingValuesAtColumn23WithTheFirstHighlighted) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  run.script().Wait(10);
  RunUntilWaiting();
  // A box-drawing character takes three bytes in UTF-8, so this is the single cell at column 5.
  EXPECT_EQ(run.Cells(5, 5, 76).substr(0, 3), "┌") << run.Dump();
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FieldCells(run, n), Padded(kSampleEntries[static_cast<size_t>(n - 1)], FieldWidth(n)));
    const uint8_t attr = n == 1 ? kHighlightAttr : kFieldAttr;
    // AttrAt takes the column first, Cells the row. A field 40 wide runs from column 23 to 62, so
    // column 63 must look different.
    EXPECT_EQ(run.AttrAt(23, FieldRow(n)), attr);
    EXPECT_EQ(run.AttrAt(23 + FieldWidth(n) - 1, FieldRow(n)), attr);
    EXPECT_NE(run.AttrAt(23 + FieldWidth(n), FieldRow(n)), attr) << "the field is " << FieldWidth(n) << " wide";
  }
  EXPECT_EQ(run.video().cursorRow, 10);
  EXPECT_EQ(run.video().cursorColumn, 23);
}

TEST(ExternalProgramsEditor, EachFieldWritesItsHelpLinePaddedTo72) {
  const char* texts[] = {kProgramFieldHelp, kHelpLineFieldHelp, kMenuItemFieldHelp};
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    zent::testing::ScriptedRun run;
    OpenFormOnSample(run);
    // Enter and Down take turns, so that both are shown to move on: field 4 is reached by Enter,
    // Down, Enter.
    for (int step = 1; step < n; ++step) run.script().Key(step % 2 ? kEnter : kDown);
    run.script().Wait(10);
    RunUntilWaiting();
    // The three texts repeat for each entry: field 5 gives index 4 % 3 = 1, the help line's text.
    EXPECT_EQ(run.Cells(25, 2, 73), Padded(texts[(n - 1) % 3], 72));
    EXPECT_EQ(run.AttrAt(2, 25), kHighlightAttr);
    EXPECT_EQ(run.AttrAt(23, FieldRow(n)), kHighlightAttr) << "field " << n << " is the one edited";
  }
}

TEST(ExternalProgramsEditor, FieldFiveHelpLineIsItsTextAndOneSpace) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  run.script().Key(kEnter).Key(kEnter).Key(kEnter).Key(kEnter).Wait(10);
  RunUntilWaiting();
  // Spelled out rather than taken from the constant, so that a changed word shows up here. The
  // text has 71 characters and the space makes 72.
  EXPECT_EQ(run.Cells(25, 2, 73), "What you want displayed in the Help line when Menu item is highlighted. ");
}

TEST(ExternalProgramsEditor, EnterMovesOnAndCompletesTheFormOnlyOnTheLastField) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  for (int i = 0; i < 8; ++i) run.script().Key(kEnter);
  run.script().Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(run.video().cursorRow, 20) << "eight Enters reach field 9";
  EXPECT_EQ(run.AttrAt(23, 20), kHighlightAttr);

  // The first run is still alive and RunZentCfg is passed no run, so the test relies on the newest
  // one being played.
  zent::testing::ScriptedRun completed;
  OpenFormOnSample(completed);
  for (int i = 0; i < 9; ++i) completed.script().Key(kEnter);
  completed.script().Type("q").Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(completed.Cells(4, 25, 35), "│ Save  √ │") << completed.Dump();
}

TEST(ExternalProgramsEditor, EscAfterTypingKeepsTheValuesAndTheFormShowsThemAgain) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  // Three fields are changed before Esc, so the second e must bring back the loaded values in all
  // of them, not just in the field being edited.
  run.script().Type("JUNK").Key(kEnter).Type("MORE").Key(kEnter).Type("[Z]").Key(kEsc);
  run.script().Type("e").Wait(10);
  RunUntilWaiting();
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(FieldCells(run, n), Padded(kSampleEntries[static_cast<size_t>(n - 1)], FieldWidth(n))) << n;

  zent::testing::ScriptedRun quit;
  OpenFormOnSample(quit);
  quit.script().Type("JUNK").Key(kEsc).Type("q").Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(quit.Cells(5, 25, 37), "│ No Save √ │") << "the form was never completed";
}

// The first key in a field under "@K": a printable one replaces the text,
// a cursor key first keeps it for editing.
TEST(ExternalProgramsEditor, FirstPrintableKeyReplacesTheTextACursorKeyKeepsIt) {
  struct Case {
    const char* name;
    std::vector<platform::KeyWord> keys;
    std::string helpLine1;
  };
  // The field starts as "Not Defined!". End puts the cursor behind it, so the ! is appended; Right
  // moves to the second character, where the a overwrites the o instead of pushing it along.
  const Case cases[] = {
      {"letter first", {platform::KeyForChar('R')}, "R"},
      {"End first", {kEnd, platform::KeyForChar('!')}, "Not Defined!!"},
      {"Right first", {kRight, platform::KeyForChar('a')}, "Nat Defined!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zent::testing::ScriptedRun run;
    const std::string original = RecordBytes(kNewFileEntries);
    run.WriteFile("ZENT.CFG", original);
    run.script().Type("e").Key(kEnter);
    for (platform::KeyWord key : c.keys) run.script().Key(key);
    run.script().Key(Ctrl('W')).Type("qs");
    EXPECT_EQ(RunZentCfg({}), 0);
    // Offset 41 is field 2, behind the length byte and 40 characters of field 1. For R the length
    // becomes 1 and only the N is replaced; "ot Defined!" stays in the bytes after it.
    EXPECT_EQ(run.ReadFile("ZENT.CFG"), WithText(original, 41, c.helpLine1));
  }
}

TEST(ExternalProgramsEditor, TheSuspendKeyStopsTheProgramAndNeverReachesTheField) {
  zent::testing::ScriptedRun run(WithHome());
  run.script().Type("e").Type("AB").Key(Ctrl('Z')).Type("C").Key(Ctrl('W')).Type("qs");
  EXPECT_EQ(RunZentCfg({}), 0);
  // The literal is split because A, B and C are hex digits: written in one piece, the escape would
  // swallow them.
  EXPECT_EQ(run.ReadFile(OwnConfig(run)).substr(0, 4),
            "\x03"
            "ABC");
  ASSERT_EQ(run.script().Suspensions(), 1);
  // Continued, the form is drawn again whole, with what was typed so far.
  const std::string& repainted = run.script().Repaints().front();
  // The blank behind AB shows that the C had not been typed when the form was redrawn.
  EXPECT_NE(repainted.find("AB "), std::string::npos) << repainted;
  EXPECT_NE(repainted.find("External"), std::string::npos) << repainted;
}

TEST(ExternalProgramsEditor, FieldsHoldAtMostTheirCapacityAndRingWhenFull) {
  zent::testing::ScriptedRun run(WithHome());
  const std::string program(45, 'P');
  const std::string help(41, 'h');
  // 45, 41 and 21 characters go into fields holding 40, 40 and 15, so 5, 1 and 6 of them must be
  // dropped.
  run.script().Type("e").Type(program).Key(kEnter).Type(help).Key(kEnter).Type("x[T]ree-and-more-text");
  run.script().Key(Ctrl('W')).Type("qs");
  EXPECT_EQ(RunZentCfg({}), 0);
  EXPECT_EQ(run.ReadFile(OwnConfig(run)),
            RecordBytes({std::string(40, 'P'), std::string(40, 'h'), "x[T]ree-and-mor", "", "", "", "", "", ""}));
  EXPECT_GE(run.script().Bells(), 3) << "typing into a full field rings";
}

TEST(ExternalProgramsEditor, F1ShowsTheHelpPageWithoutTheCursor) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  run.script().Key(kEnter).Type("ABC").Key(platform::keys::F(1)).Wait(10);
  RunUntilWaiting();
  EXPECT_NE(run.Row(2).find("External Program Help (ZENT)"), std::string::npos) << run.Dump();
  EXPECT_NE(run.Row(24).find("Press any key"), std::string::npos);
  EXPECT_FALSE(run.video().CursorVisible());
}

TEST(ExternalProgramsEditor, KeyClosingTheHelpPageIsSwallowedAndTheFieldKeepsItsContent) {
  zent::testing::ScriptedRun run;
  OpenFormOnSample(run);
  run.script().Key(kEnter).Type("ABC").Key(platform::keys::F(1)).Type("z").Wait(10);
  RunUntilWaiting();
  EXPECT_EQ(run.Row(2).find("External Program Help"), std::string::npos) << run.Dump();
  EXPECT_EQ(FieldCells(run, 2), Padded("ABC", 40));
  EXPECT_EQ(FieldCells(run, 1), Padded("XTREE.EXE", 40));
  EXPECT_NE(run.Row(5).find("External Programs"), std::string::npos) << "the form is back";
  EXPECT_EQ(run.AttrAt(23, 11), kHighlightAttr) << "the read goes on in field 2";
  EXPECT_EQ(run.video().cursorShape, 0x0506);
  EXPECT_EQ(run.video().cursorRow, 11);
  // Column 26 is 23 plus the three letters typed: the z that closed the page moved nothing.
  EXPECT_EQ(run.video().cursorColumn, 26);

  zent::testing::ScriptedRun saved;
  const std::string original = RecordBytes(kSampleEntries, SampleReserved());
  saved.WriteFile("ZENT.CFG", original);
  saved.script().Type("e").Key(kEnter).Type("ABC").Key(platform::keys::F(1)).Type("z");
  saved.script().Key(Ctrl('W')).Type("qs");
  EXPECT_EQ(RunZentCfg({}), 0);
  // Only the length and the first three characters change, so the stored bytes read "ABCwse the
  // disk" with a length of 3.
  EXPECT_EQ(saved.ReadFile("ZENT.CFG"), WithText(original, 41, "ABC"));
}

TEST(ExternalProgramsEditor, AllNineFieldsAreStoredInTheirPlaces) {
  zent::testing::ScriptedRun run(WithHome());
  // Nine different texts, so that two swapped fields cannot go unnoticed. The record does not
  // follow the form's order: the menu items lie together from offset 246, behind the six longer
  // texts.
  const Entries typed = {"A.EXE", "help a", "[A]", "B.BAT", "help b", "[B]", "C.COM", "help c", "[C]"};
  run.script().Type("e");
  // The Enter after the ninth text completes the form, so no Ctrl-W is needed before the menu
  // keys.
  for (const std::string& text : typed) run.script().Type(text).Key(kEnter);
  run.script().Type("qs");
  EXPECT_EQ(RunZentCfg({}), 0);
  EXPECT_EQ(run.ReadFile(OwnConfig(run)), RecordBytes(typed));
}

}  // namespace
}  // namespace zent::cfg
