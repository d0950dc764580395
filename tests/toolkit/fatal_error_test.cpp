/*
 * Checks what a fatal error leaves on the screen and how it ends the run: the message starts on
 * row 1, the numbered line follows it, and the call unwinds as a RunError that RunProgram turns
 * into the exit code.
 */
#include "toolkit/fatal_error.h"

#include <gtest/gtest.h>

#include "runtime/exit_chain.h"
#include "support/scripted_run.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

TEST(FatalError, ReportsAtTheTopAndEndsThroughTheExitChain) {
  ScriptedRun run;
  int seenCode = -1;
  runtime::InstallExitProc([&] { seenCode = runtime::Exit().exitCode; });
  int exitCode =
      runtime::RunProgram([] { FatalError(220, "Menu too wide for screen: [A]lpha;[B]eta [(Menu) DIALOG]"); });
  // The same 220 must arrive twice: from RunProgram and, before that, in the exit procedure.
  EXPECT_EQ(exitCode, 220);
  EXPECT_EQ(seenCode, 220);
  EXPECT_EQ(run.script().Bells(), 1);
  EXPECT_EQ(run.Row(1).substr(0, 57), "Menu too wide for screen: [A]lpha;[B]eta [(Menu) DIALOG] ");
  EXPECT_EQ(run.Row(2).substr(0, 31), "Error #220 - Invalid parameter ");
  EXPECT_EQ(run.AttrAt(1, 1), 0x4F);
}

TEST(FatalError, LongMessageRunsOnAndUnknownNumbersShowBare) {
  ScriptedRun run;
  std::string message = std::string(100, 'm') + " [Place]";
  EXPECT_THROW(FatalError(77, message), runtime::RunError);
  EXPECT_EQ(run.Row(1), std::string(80, 'm'));
  // Row 1 takes 80 of the 100 m's, so row 2 holds the other 20, the 8 characters of " [Place]" and
  // a blank, 29 in all, and the error line moves down to row 3.
  EXPECT_EQ(run.Row(2).substr(0, 29), std::string(20, 'm') + " [Place] ");
  EXPECT_EQ(run.Row(3).substr(0, 10), "Error #77 ");
}

}  // namespace
}  // namespace zent::toolkit
