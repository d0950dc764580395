// Message boxes over time: timeouts (also across midnight), the scrolling
// any-key note, and boxes kept open for the caller.
#include <gtest/gtest.h>

#include <functional>

#include "platform/machine/host.h"
#include "support/scripted_run.h"
#include "ui/dialog_settings.h"
#include "ui/dialog_timeout.h"
#include "ui/message_dialog.h"

namespace zent::ui {
namespace {

using testing::RunOptions;
using testing::ScriptedRun;
namespace keys = platform::keys;

constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// Passes only if the dialog is still asking for input when the script runs out. A dialog that
// returns an answer throws nothing and fails the test, so this also proves that a timeout has not
// fired yet.
void RunUntilWaiting(const std::function<void()>& dialog) { EXPECT_THROW(dialog(), platform::ScriptExhausted); }

TEST(DialogTimeoutTest, DeadlineArithmetic) {
  struct Case {
    uint32_t ticks, seconds, deadline;
  };
  const Case cases[] = {
      {1000, 15, 1273},          // 15 x 182 div 10 = 273 ticks
      {1000, 360, 1000 + 6552},  // the largest that fits in 16 bits
      {1000, 400, 1000 + 726},   // 72800 in 16 bits is 7264
      {1572900, 15, 134},        // past midnight: modulo 1573039
  };
  // The product seconds x 182 is cut to 16 bits before the division: 360 gives 65520 and still
  // fits, while 400 gives 72800 - 65536 = 7264 and so a far shorter wait. In the last row 1572900
  // + 273 = 1573173, less the 1573039 ticks of a day, is 134.
  for (const Case& c : cases) EXPECT_EQ(DialogDeadline(c.ticks, c.seconds), c.deadline) << c.ticks;

  // The deadline tick itself already counts as passed.
  EXPECT_TRUE(DeadlinePassed(1273, 1273));
  EXPECT_TRUE(DeadlinePassed(1300, 1273));
  EXPECT_FALSE(DeadlinePassed(1272, 1273));
  // A deadline just after midnight has not passed late in the evening...
  EXPECT_FALSE(DeadlinePassed(1572950, 134));
  // ...and one just before midnight has passed once the clock wrapped.
  EXPECT_TRUE(DeadlinePassed(10, 1572990));
  // A deadline counts as passed only for a limited stretch of ticks after it; the end of that
  // window is already outside. This is what lets a late-evening tick count as before a deadline of
  // 134 rather than long after it.
  EXPECT_FALSE(DeadlinePassed(1273 + kDeadlineWindow, 1273));
}

TEST(MessageDialogTimeoutTest, ButtonDialogGivesEscAfterTheTimeout) {
  {
    ScriptedRun run;
    // 15 seconds are 273 ticks, or about 14.99 s of real time, so waits of 14 and 16 seconds fall
    // clearly on either side of the deadline.
    run.script().Wait(16000);
    EXPECT_EQ(MessageDialog("Overwrite? TIMEOUT=15", "BUTTONS=Yes No"), 27);
  }
  {
    ScriptedRun run;
    run.script().Wait(14000);
    RunUntilWaiting([] { MessageDialog("Overwrite? TIMEOUT=15", "BUTTONS=Yes No"); });
    // The option word is not shown.
    EXPECT_EQ(run.Dump().find("TIMEOUT"), std::string::npos);
    EXPECT_NE(run.Dump().find("Overwrite?"), std::string::npos);
  }
}

// A key dialog reports a timeout as 0, where a button dialog gives 27, the code of Esc. A caller
// can therefore tell a timeout from a key here, but not from Esc in a button dialog.
TEST(MessageDialogTimeoutTest, KeyDialogGivesZeroAfterTheTimeout) {
  ScriptedRun run;
  run.script().Wait(16000);
  EXPECT_EQ(MessageDialog("Continue? timeout=15", "YN"), 0);

  ScriptedRun keyFirst;
  keyFirst.script().Wait(3000).Type("n");
  EXPECT_EQ(MessageDialog("Continue? timeout=15", "YN"), 'N');
}

TEST(MessageDialogTimeoutTest, TimeoutAcrossMidnight) {
  RunOptions options;
  // Five seconds before midnight, so the 15-second deadline falls about ten seconds into the new
  // day and its tick number is smaller than the one at the start.
  options.script.startMs = kDayMs - 5000;
  {
    ScriptedRun run(options);
    run.script().Wait(14000);
    RunUntilWaiting([] { MessageDialog("Late? TIMEOUT=15", "YN"); });
  }
  {
    ScriptedRun run(options);
    run.script().Wait(16000);
    EXPECT_EQ(MessageDialog("Late? TIMEOUT=15", "YN"), 0);
  }
}

TEST(MessageDialogTimeoutTest, TimeoutWithoutDigitsStaysText) {
  ScriptedRun run;
  // Four times the 15 seconds used elsewhere, yet the box must still be waiting, since without
  // digits no timeout is set.
  run.script().Wait(60000);
  RunUntilWaiting([] { MessageDialog("Wait timeout=x", "YN"); });
  EXPECT_NE(run.Dump().find("Wait timeout=x"), std::string::npos) << run.Dump();
}

TEST(MessageDialogScrollTest, PressAnyKeyScrollsAlongTheBottomEdge) {
  const std::string text = "You must specify an OutPut File;Before Selecting Files To Combine! CENTERTEXT";
  const std::string note = " Press any key... ";
  ScriptedRun run;
  RunUntilWaiting([&] { MessageDialog(text, DlgMode(DlgAnyKeyScroll)); });
  // W = 35, text at 23, rows 10-13; two centred lines, the second ending in a space.
  EXPECT_EQ(run.Cells(11, 22, 58), " " + std::string(2, ' ') + "You must specify an OutPut File" + "   ");
  EXPECT_EQ(run.Cells(12, 22, 58), " Before Selecting Files To Combine!  ");
  // The 18-column note is centred on the text width: 23 + (35 - 18) div 2 = 31.
  EXPECT_EQ(run.Cells(13, 31, 48), note);

  ScriptedRun later;
  later.script().Wait(1000);
  RunUntilWaiting([&] { MessageDialog(text, DlgMode(DlgAnyKeyScroll)); });
  std::string shown = later.Cells(13, 31, 48);
  EXPECT_NE(shown, note);
  // Every rotation of a string occurs in the string written twice, so this accepts whatever step
  // the scrolling has reached without depending on its speed.
  EXPECT_NE((note + note).find(shown), std::string::npos) << "a rotation of the note: '" << shown << "'";
  EXPECT_EQ(later.Cells(13, 21, 21), "└");

  ScriptedRun closed;
  std::vector<std::string> before = closed.Rows();
  // Half a second of scrolling comes before the key, so the restored screen also shows that no
  // piece of the moving note is left behind.
  closed.script().Wait(500).Type("q");
  EXPECT_EQ(MessageDialog(text, DlgMode(DlgAnyKeyScroll)), 'Q');
  EXPECT_EQ(closed.Rows(), before);
}

TEST(MessageDialogScrollTest, AnyKeyFrameNoteTakesTheFrameColours) {
  ScriptedRun run;
  SetDialogColors(14, 1, 15, 3);
  RunUntilWaiting([] { MessageDialog("Working", DlgMode(DlgAnyKeyFrame)); });
  // W = 18, text at 32: the note spans 32-49 of the bottom edge.
  EXPECT_EQ(run.Cells(13, 32, 49), " Press any key... ");
  // The first colour pair, 14 on 1, gives 0x1E for the frame and its note; the second, 15 on 3,
  // gives 0x3F for the text area.
  EXPECT_EQ(run.AttrAt(32, 13), 0x1E);
  EXPECT_EQ(run.AttrAt(40, 12), 0x3F);
}

TEST(MessageDialogKeptBoxTest, KeepOpenReturnsAtOnceAndTheNextDialogRemovesIt) {
  ScriptedRun run;
  platform::VideoMemory& video = run.video();
  std::vector<std::string> before = run.Rows();
  SetDialogTitle(5, 1, "");
  // The call returns 0 without reading a key, and the box stays on the screen with the cursor
  // shown for the caller's own input.
  EXPECT_EQ(MessageDialog("File: ;  - ESC Aborts -", DlgMode(DlgKeepOpenCursor)), 0);
  // W = 16, text at 33: the frame's corner is at column 31, row 5.
  EXPECT_EQ(DialogBoxLeft(), 31);
  EXPECT_EQ(DialogBoxTop(), 5);
  EXPECT_EQ(run.Cells(5, 31, 31), "┌");
  EXPECT_EQ(run.Cells(6, 33, 38), "File: ");
  EXPECT_TRUE(video.CursorVisible());
  EXPECT_EQ(Dialog().keptBoxCount, 1);

  run.script().Type("y");
  EXPECT_EQ(MessageDialog("Sure?", "YN"), 'Y');
  // Both boxes are gone: the kept one was removed for the new dialog, which then took its own box
  // away after the answer.
  EXPECT_EQ(run.Rows(), before);
  EXPECT_EQ(Dialog().keptBoxCount, 0);
}

TEST(MessageDialogKeptBoxTest, ProgressNotesReplaceEachOtherAndCloseStayOnRemovesTheLast) {
  ScriptedRun run;
  platform::VideoMemory& video = run.video();
  std::vector<std::string> before = run.Rows();
  // Read before the first box opens, because DlgKeepOpen hides the cursor and closing must bring
  // this shape back.
  const uint16_t shape = video.cursorShape;
  MessageDialog("Copying FIRST.TXT", DlgMode(DlgKeepOpen));
  EXPECT_FALSE(video.CursorVisible());
  CloseStayOnDialog();
  EXPECT_EQ(run.Rows(), before);
  EXPECT_EQ(video.cursorShape, shape);

  MessageDialog("Copying FIRST.TXT", DlgMode(DlgKeepOpen));
  // No close is needed between two notes: opening the second removes the first, so the count stays
  // at 1.
  MessageDialog("Copying SECOND.TXT", DlgMode(DlgKeepOpen));
  EXPECT_EQ(run.Dump().find("FIRST"), std::string::npos);
  EXPECT_NE(run.Dump().find("Copying SECOND.TXT"), std::string::npos);
  EXPECT_EQ(Dialog().keptBoxCount, 1);
  CloseStayOnDialog();
  EXPECT_EQ(run.Rows(), before);
  // With no kept box only the cursor shape is set.
  video.cursorShape = platform::kCursorHidden;
  CloseStayOnDialog();
  EXPECT_EQ(run.Rows(), before);
  EXPECT_EQ(Dialog().keptBoxCount, 0);
  EXPECT_EQ(video.cursorShape, Dialog().savedCursorShape);
}

TEST(MessageDialogKeptBoxTest, KeepStayOnFlagKeepsEarlierBoxes) {
  ScriptedRun run;
  std::vector<std::string> before = run.Rows();
  // With this flag set, opening a box leaves the kept ones alone, so the count reaches 2 and each
  // box needs its own CloseStayOnDialog.
  Dialog().keepStayOnBoxes = true;
  SetDialogTitle(3, 1, "");
  MessageDialog("Upper box", DlgMode(DlgKeepOpen));
  SetDialogTitle(15, 1, "");
  MessageDialog("Lower box", DlgMode(DlgKeepOpen));
  EXPECT_NE(run.Dump().find("Upper box"), std::string::npos);
  EXPECT_EQ(Dialog().keptBoxCount, 2);
  CloseStayOnDialog();
  CloseStayOnDialog();
  EXPECT_EQ(run.Rows(), before);
}

}  // namespace
}  // namespace zent::ui
