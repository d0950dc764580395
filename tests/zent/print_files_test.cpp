#include "zent/print_files.h"

#include <gtest/gtest.h>

#include "filelist/list_window.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/printer.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;

void Prepare() {
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().taggedCountText = "0";
  app::Run().helpRow = 24;
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  OpenPrinter();
}

TEST(PrintFiles, SendsTaggedTextFilesLineByLineAndSkipsPrograms) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "one\r\ntwo");
  run.WriteFile("B.EXE", "MZ");
  run.WriteFile("C.TXT", "three\n");
  Prepare();
  run.script().Type("   ").Key(kEnter).Type("y");
  PrintFiles();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<one\r\ntwo\r\nthree\r\n");
  EXPECT_TRUE(run.script().Showed("CONFIRM! Print (3) Files Now? (Y/N)"));
  EXPECT_TRUE(run.script().Showed("Printing => A.TXT"));
  EXPECT_EQ(app::Run().taggedCountText, "0");
}

TEST(PrintFiles, AnsweringNPrintsNothing) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "one");
  Prepare();
  run.script().Key(kEnter).Type("n");
  PrintFiles();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<");
  EXPECT_EQ(app::Run().taggedCountText, "0");
}

TEST(PrintFiles, PrinterThatDoesNotOpenIsReported) {
  testing::RunOptions options;
  options.printerPath = "/nonexistent-dir/lp0";
  testing::ScriptedRun run(options);
  run.WriteFile("A.TXT", "one");
  Prepare();
  run.script().Key(kEnter);
  PrintFiles();
  EXPECT_TRUE(run.script().Showed("TYPE: Could Not Access Printer!"));
  EXPECT_EQ(app::Run().taggedCount, 0);
}

}  // namespace
}  // namespace zent::app
