/*
 * Runs the whole program through RunZent on scripted keys and checks the main menu by its screen
 * cells, attributes, tones and earlier frames. The input must be queued before the call, because
 * RunZent returns only when the user quits. Except in the test that confirms with y, the script
 * runs out first: RunZent then leaves by ScriptExhausted, and the screen is examined as it stood
 * at that moment. Showed finds text that has since gone from the screen, while Cells, Row and
 * AttrAt read the screen as it is now.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

using platform::keys::kEsc;

constexpr uint8_t kBarAttr = 0x5F;  // bright white on magenta

// True only if every cell of row 2 from firstColumn to lastColumn, both included, has the bar's
// colour. The tests use columns 1 to 10 for Set Mask and 63 to 69 for Print.
bool Highlighted(testing::ScriptedRun& run, int firstColumn, int lastColumn) {
  for (int c = firstColumn; c <= lastColumn; ++c)
    if (run.AttrAt(c, 2) != kBarAttr) return false;
  return true;
}

// Counts the tones of the error beep (200 Hz then 100 Hz).
int ErrorBeeps(testing::ScriptedRun& run) {
  int n = 0;
  // Only the 200 Hz tone is counted, so a beep of two tones counts once.
  for (const auto& tone : run.script().Tones()) n += tone.hz == 200;
  return n;
}

// A run whose user has a home, where the configuration directory goes.
testing::RunOptions WithHome() {
  testing::RunOptions options;
  options.home = true;
  return options;
}

TEST(MainMenu, FirstStartShowsMaskCountClockAndCreatesTheConfiguration) {
  testing::ScriptedRun run(WithHome());
  run.script().Wait(1500).Type("q");
  // The q opens the question and no answer follows, so the run stops there with the main screen
  // still showing.
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  EXPECT_EQ(run.Cells(1, 22, 30), "Mask: *.*");
  EXPECT_EQ(run.Cells(1, 43, 51), "Tagged: 0");
  // AttrAt takes the column first and then the row, the reverse of Cells. Column 28 is the mask's
  // first character: the label "Mask: " fills columns 22 to 27.
  EXPECT_EQ(run.AttrAt(28, 1), 0x1F);
  EXPECT_NE(run.Cells(1, 68, 79).find(":"), std::string::npos) << "the clock runs at column 68";
  EXPECT_EQ(std::filesystem::file_size(run.ConfigDirectory() / "ZENT.CFG"), 374u);
  EXPECT_FALSE(run.Exists("ZENT.CFG")) << "nothing is left in the current directory";
  EXPECT_TRUE(run.script().Showed("Creating New -> C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG"));
  EXPECT_TRUE(run.script().Showed("Are you sure you want to Quit?"));
}

TEST(MainMenu, EveryFormShowsTheCursorInItsFieldAlsoAfterCreatingTheConfiguration) {
  for (bool created : {true, false}) {
    for (const char* item : {"o", "m", "p"}) {
      testing::ScriptedRun run(WithHome());
      // In the second pass a configuration file of the size zent itself writes is already there,
      // so both kinds of start are covered for each of the three forms.
      if (!created) run.WriteFile("ZENT.CFG", std::string(374, '\0'));
      run.script().Wait(1500).Type(item);
      EXPECT_THROW(RunZent({}), platform::ScriptExhausted);  // stops in the form's read
      const auto& video = run.video();
      EXPECT_TRUE(video.CursorVisible()) << item << (created ? " after creating ZENT.CFG" : "");
      EXPECT_EQ(run.AttrAt(video.cursorColumn, video.cursorRow), toolkit::FieldHighlightColor())
          << item << ": the cursor stands in the field being edited\n"
          << run.Dump();
    }
  }
}

TEST(MainMenu, QuitConfirmedWithYEndsWithTheClosingNote) {
  testing::ScriptedRun run;
  run.script().Type("qy");
  EXPECT_EQ(RunZent({}), 0);
  EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << run.Dump();
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
}

TEST(MainMenu, MaybeAndNoReturnToTheBarOnPrint) {
  for (const char* answer : {"m", "n"}) {
    testing::ScriptedRun run;
    run.script().Type("Q").Type(answer).Wait(100);
    EXPECT_THROW(RunZent({}), platform::ScriptExhausted) << answer;
    EXPECT_TRUE(Highlighted(run, 63, 69)) << answer << ": " << run.Attrs(2);
  }
}

TEST(MainMenu, EscBlanksTheScreenAndSwallowsTheKeyThatEndsIt) {
  testing::ScriptedRun run;
  run.script().Key(kEsc).Wait(500).Type("x").Wait(100);
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  EXPECT_TRUE(run.script().Showed(std::string(80, ' ') + "\n" + std::string(80, ' ')));
  EXPECT_EQ(ErrorBeeps(run), 0) << "the x that ended the blank screen reached the bar";
  EXPECT_EQ(run.Cells(1, 22, 30), "Mask: *.*") << "the main screen is back";
  EXPECT_TRUE(Highlighted(run, 1, 10)) << "the bar is back on Set Mask: " << run.Attrs(2);
}

TEST(MainMenu, ThreeIdleMinutesBlankTheScreen) {
  testing::ScriptedRun run;
  // One second more than the three minutes, 180,000 ms, after which the screen goes blank.
  run.script().Wait(181 * 1000);
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.Row(r), std::string(80, ' ')) << r;
}

TEST(MainMenu, IdleWithTheClockRunningItWakesAboutOncePerTick) {
  testing::ScriptedRun run;
  run.script().Wait(10000).Type("q");
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  EXPECT_TRUE(run.script().Showed("Are you sure you want to Quit?"));
  // Every wait lasts until the next tick or input: about one wake-up a tick
  // (18 a second), at most 20 a second in all.
  EXPECT_GE(run.script().ElapsedMs(), 10000);
  // The limit grows with the time that really passed: 10,000 ms allow 200 waits, 10,500 ms allow
  // 210. Multiplying before dividing keeps the part of a second.
  EXPECT_LE(run.script().Waits(), run.script().ElapsedMs() * 20 / 1000);
}

TEST(MainMenu, HelpLineFollowsTheHighlight) {
  testing::ScriptedRun run;
  run.script().Key(platform::keys::kRight).Wait(100);
  EXPECT_THROW(RunZent({}), platform::ScriptExhausted);
  // The text has 64 characters and 11 blanks, which fill the 75 columns from 2 to 76, so remains
  // of another help text in them would fail the test.
  EXPECT_EQ(run.Cells(24, 2, 76), "Supply a name for the Output File, to contain all Combined Files           ");
  EXPECT_EQ(run.AttrAt(2, 24), 0x70);
}

}  // namespace
}  // namespace zent::app
