// A combine run as the user lives it: the entries of the mask's directory
// are what is read, a key ends the pause after each progress box, Esc offers
// to stop after the current file, and nothing typed during a run acts later.
#include <gtest/gtest.h>

#include <fstream>

#include "combine_test_support.h"
#include "platform/machine/machine.h"
#include "zent/print_files.h"
#include "zent/printer.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;

void WriteThree(testing::ScriptedRun& run) {
  run.WriteFile("A.TXT", "a\r\n");
  run.WriteFile("B.TXT", "b\r\n");
  run.WriteFile("C.TXT", "c\r\n");
}

// The list of "..\*.TXT" shows the parent's A.TXT; the quick view, the
// combine and Print read that file, not the A.TXT of the current directory.
TEST(CombineRun, TheMaskDirectoryIsWhereFilesAreRead) {
  testing::ScriptedRun run;
  PrepareCombine();
  { std::ofstream(run.DrivePath('C') / "A.TXT", std::ios::binary) << "parent text\r\n"; }
  run.WriteFile("a.txt", "the current directory's\r\n");
  app::Run().mask = "..\\*.TXT";
  // F5 on A.TXT, a key closes the view; then tag it and combine.
  run.script().Key(platform::keys::F(5)).Type("x");
  TagAndConfirm(run.script(), 1);
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_TRUE(run.script().Showed("║parent text                                                                   ║"));
  EXPECT_FALSE(run.script().Showed("the current directory's"));
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "parent text\r\n");

  OpenPrinter();
  TagAndConfirm(run.script(), 1);
  PrintFiles();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<parent text\r\n");
}

// Esc during the pause asks; Y ends the run once the current file is whole,
// N goes on. The progress box is shown again after the question.
TEST(CombineRun, EscAsksToStopAfterTheCurrentFile) {
  const struct {
    const char* answer;
    std::string output;
  } cases[] = {{"y", "a\r\n"}, {"n", "a\r\nb\r\nc\r\n"}};
  for (const auto& c : cases) {
    testing::ScriptedRun run;
    PrepareCombine();
    WriteThree(run);
    TagAndConfirm(run.script(), 3).KeyTypedAhead(kEsc).Type(c.answer);
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << c.answer << run.Dump();
    EXPECT_TRUE(run.script().Showed("Stop after this file? (Y/N)")) << c.answer;
    EXPECT_EQ(run.ReadFile("OUT.TXT"), c.output) << c.answer;
    EXPECT_EQ(app::Run().taggedCountText, "0");
  }
}

TEST(CombineRun, PrintStopsAfterTheCurrentFileToo) {
  testing::ScriptedRun run;
  PrepareCombine();
  WriteThree(run);
  OpenPrinter();
  TagAndConfirm(run.script(), 3).KeyTypedAhead(kEsc).Type("y");
  PrintFiles();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<a\r\n");
}

// Without keys each file waits its 500 ms; a key typed ahead ends a pause at
// once, and keys still typed when the run ends are consumed by it.
TEST(CombineRun, KeysEndThePausesAndAreConsumed) {
  int64_t waited[2] = {0, 0};
  for (int withKeys = 0; withKeys < 2; ++withKeys) {
    testing::ScriptedRun run;
    PrepareCombine();
    WriteThree(run);
    TagAndConfirm(run.script(), 3);
    if (withKeys)
      for (char key : std::string("   qx")) run.script().KeyTypedAhead(platform::KeyForChar(key));
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << "keys typed during the run are left over";
    EXPECT_FALSE(platform::CurrentMachine().KeyAvailable()) << "keys typed during the run wait in the buffer";
    waited[withKeys] = run.script().ElapsedMs();
    EXPECT_EQ(run.ReadFile("OUT.TXT"), "a\r\nb\r\nc\r\n");
  }
  EXPECT_GE(waited[0], 1500);
  EXPECT_EQ(waited[0] - waited[1], 1500);
}

}  // namespace
}  // namespace zent::app
