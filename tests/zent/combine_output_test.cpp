// The output of a combine: Append keeps every byte of the old file but the
// Ctrl-Z run at its end, Overwrite never empties a tagged file, the output
// is one open file for the whole run, and device names are devices only
// when bare.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "combine_test_support.h"
#include "platform/machine/machine.h"

namespace zent::app {
namespace {

namespace fs = std::filesystem;
using platform::keys::kEnter;

// Tags NEW.TXT alone (beside OUT.TXT) and answers the Exists question.
void CombineNewInto(testing::ScriptedRun& run, const char* answer) {
  run.script().Type("n ").Key(kEnter).Type("y").Type(answer);
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
}

TEST(CombineOutput, AppendRemovesOnlyTheCtrlZRunAtTheEnd) {
  const std::string session = "$ vim notes\n^Z\x1A\n[1]+  Stopped   vim notes\n$ fg\n$ exit\n";
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {session, session + "new note\r\n"},                 // a byte 26 inside the last 128 bytes
      {"old\r\n\x1A", "old\r\nnew note\r\n"},              // one at the end
      {"old\r\n\x1A\x1A\x1A\x1A", "old\r\nnew note\r\n"},  // a run at the end
      {"a\x1A"
       "b\x1A\x1A",
       "a\x1A"
       "bnew note\r\n"},  // a run after a byte 26 that is data
  };
  for (const auto& c : cases) {
    testing::ScriptedRun run;
    PrepareCombine();
    run.WriteFile("NEW.TXT", "new note\n");
    run.WriteFile("OUT.TXT", c.before);
    CombineNewInto(run, "a");
    EXPECT_EQ(run.ReadFile("OUT.TXT"), c.after);
  }
}

// The output reaches a tagged file: a symbolic link to it, a hard link, or
// the file itself. Overwrite is refused with the file's name, nothing
// written; Append copies each file as long as it was when it was opened.
TEST(CombineOutput, OverwriteOntoATaggedFileIsRefused) {
  for (const char* output : {"LINK.TXT", "HARD.TXT", "FIVE.TXT"}) {
    testing::ScriptedRun run;
    PrepareCombine(output);
    run.WriteFile("FIVE.TXT", "five\r\n");
    run.WriteFile("ONE.TXT", "one\r\n");
    fs::create_symlink("FIVE.TXT", run.root() / "LINK.TXT");
    fs::create_hard_link(run.root() / "FIVE.TXT", run.root() / "HARD.TXT");
    // FIVE, HARD, LINK, ONE: all tagged; Overwrite; a key closes the box.
    TagAndConfirm(run.script(), 4).Type("o").Key(kEnter);
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << output << run.Dump();
    EXPECT_TRUE(run.script().Showed("TYPE: FIVE.TXT is the Output File!")) << output << run.Dump();
    EXPECT_FALSE(run.script().Showed("Combining FIVE.TXT")) << output;
    EXPECT_EQ(run.ReadFile("FIVE.TXT"), "five\r\n") << output;
    EXPECT_EQ(run.ReadFile("ONE.TXT"), "one\r\n") << output;
    EXPECT_EQ(app::Run().taggedCountText, "0");
  }
}

TEST(CombineOutput, AppendOntoATaggedFileCopiesItsLengthAtOpening) {
  testing::ScriptedRun run;
  PrepareCombine("LINK.TXT");
  run.WriteFile("FIVE.TXT", "five\r\n");
  run.WriteFile("ONE.TXT", "one\r\n");
  fs::create_symlink("FIVE.TXT", run.root() / "LINK.TXT");
  // FIVE (6 bytes then), LINK (12 bytes by then), ONE.
  TagAndConfirm(run.script(), 3).Type("a");
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_EQ(run.ReadFile("FIVE.TXT"), "five\r\nfive\r\nfive\r\nfive\r\none\r\n");
}

// Someone puts a link in place of the output after the first file: the rest
// of the run still goes to the file the run opened.
TEST(CombineOutput, TheOutputSwappedForALinkKeepsTheRun) {
  testing::ScriptedRun run;
  PrepareCombine();
  run.WriteFile("A.TXT", "a\r\n");
  run.WriteFile("B.TXT", "b\r\n");
  run.WriteFile("C.TXT", "c\r\n");
  run.WriteFile("ELSEWHERE.OUT", "");
  bool swapped = false;
  run.machine().AddTickHandler([&] {
    if (swapped || !fs::exists(run.root() / "OUT.TXT") || fs::file_size(run.root() / "OUT.TXT") == 0) return;
    fs::rename(run.root() / "OUT.TXT", run.root() / "FIRST.OUT");
    fs::create_symlink("ELSEWHERE.OUT", run.root() / "OUT.TXT");
    swapped = true;
  });
  TagAndConfirm(run.script(), 3);
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  ASSERT_TRUE(swapped);
  EXPECT_EQ(run.ReadFile("FIRST.OUT"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(run.ReadFile("ELSEWHERE.OUT"), "");
}

// With an extension a device name is a file like any other: it is asked
// about when it exists and gets the text; the printer sees nothing.
TEST(CombineOutput, DeviceNamesWithAnExtensionAreFiles) {
  for (const char* output : {"NUL.TXT", "CON.TXT", "LPT1.TXT", "PRN.LOG"}) {
    testing::ScriptedRun run;
    PrepareCombine(output);
    run.WriteFile("A.TXT", "new");
    run.WriteFile(output, "old\r\n");
    TagAndConfirm(run.script(), 1).Type("a");
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << output << run.Dump();
    EXPECT_TRUE(run.script().Showed("Exists... What should I do?")) << output;
    EXPECT_EQ(run.ReadFile(output), "old\r\nnew\r\n") << output;
    EXPECT_EQ(run.PrinterOutput(), "") << output;
  }
}

// A bare device name is the device; a printer that takes nothing is the
// guarded error box, and the program goes on.
TEST(CombineOutput, ADeviceThatFailsIsTheOutputErrorBox) {
  testing::ScriptedRun probe;
  fs::path notReady = probe.root() / "printer is a directory";
  fs::create_directory(notReady);
  for (const char* output : {"PRN", "lpt1"}) {
    testing::RunOptions options;
    options.printerPath = notReady.string();
    testing::ScriptedRun run(options);
    PrepareCombine(output);
    run.WriteFile("NEW.TXT", "new");
    TagAndConfirm(run.script(), 1).Key(kEnter);
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << output << run.Dump();
    EXPECT_TRUE(run.script().Showed("TYPE: Creating Output File")) << output << run.Dump();
    EXPECT_FALSE(run.Exists(output)) << output;
  }
  testing::ScriptedRun run;
  PrepareCombine("NUL");
  run.WriteFile("NEW.TXT", "new");
  TagAndConfirm(run.script(), 1);
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_FALSE(run.Exists("NUL"));
}

}  // namespace
}  // namespace zent::app
