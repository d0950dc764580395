/*
 * Drives the combine through scripted keys and checks the output file, the messages shown and the
 * state left behind. A test writes its files, queues the keys for the tag list, the confirmation
 * and the Exists question, and only then calls the combine, because that call returns when the
 * whole dialogue is over. Settings travel through the shared Run() state, which the fixture fills
 * in before each test. The list is in name order, so the file names decide which keys tag what.
 */
#include "zent/combine.h"

#include <gtest/gtest.h>

#include "filelist/list_window.h"
#include "support/scripted_run.h"
#include "ui/clock.h"
#include "ui/message_dialog.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kHome;

const std::string kCrLf = "\r\n";
// A blank line is not empty: it holds the 39 spaces that SetUp puts in blankText, so the two must
// change together.
const std::string kBlank = std::string(39, ' ') + kCrLf;
const std::string kFormFeed = "\f" + kCrLf;

class CombineTest : public ::testing::Test {
 protected:
  testing::ScriptedRun run;
  void SetUp() override {
    ui::SaveCursorShape();
    app::Run().mask = "*.*";
    app::Run().taggedCountText = "0";
    app::Run().helpRow = 24;
    app::Run().blankText = std::string(39, ' ');
    app::Run().outputName = "OUT.TXT";
    filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  }
  // Runs the combine; the script must end exactly when the combine returns.
  void Combine() {
    // The qualifier is needed: this member hides the free function, and a plain call would
    // recurse.
    app::Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  }
};

TEST_F(CombineTest, JoinsTaggedFilesInTaggingOrderWithBlankLinesAndFormFeeds) {
  run.WriteFile("A.TXT", "alpha\r\nbeta\r\n");
  run.WriteFile("B.EXE", "MZ binary");
  run.WriteFile("C.DOC", "gamma");
  app::Run().addBlankLines = true;
  app::Run().blankLineCount = 2;
  app::Run().addFormFeed = true;
  // Tag C.DOC first, then A.TXT and B.EXE.
  run.script().Type("c").Type(" ").Key(kHome).Type("  ").Key(kEnter).Type("y");
  Combine();
  // The unterminated gamma gains a CR LF while beta keeps its single one, and the skipped B.EXE
  // leaves neither blank lines nor a form feed.
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "gamma" + kCrLf + kBlank + kBlank + kFormFeed + "alpha" + kCrLf + "beta" + kCrLf +
                                         kBlank + kBlank + kFormFeed);
  EXPECT_EQ(app::Run().taggedCountText, "0");
  // The count is of tagged files, so it includes B.EXE, which is skipped only later.
  EXPECT_TRUE(run.script().Showed("CONFIRM! Combine (3) Files Now? (Y/N)"));
  EXPECT_TRUE(run.script().Showed("Combining C.DOC => OUT.TXT"));
  EXPECT_FALSE(run.script().Showed("Combining B.EXE")) << "program files are skipped silently";
}

TEST_F(CombineTest, EmptyFileStillGetsItsBlankLinesAndFormFeed) {
  run.WriteFile("EMPTY.TXT", "");
  app::Run().addBlankLines = true;
  app::Run().blankLineCount = 1;
  app::Run().addFormFeed = true;
  run.script().Key(kEnter).Type("y");
  Combine();
  EXPECT_EQ(run.ReadFile("OUT.TXT"), kBlank + kFormFeed);
}

TEST_F(CombineTest, ExistingOutputAnswersBailAppendOverwrite) {
  struct Case {
    const char* answer;
    platform::KeyWord key;
    std::string result;
  } cases[] = {
      {"b", platform::KeyForChar('b'), "old\r\n"},
      {"a", platform::KeyForChar('a'), "old\r\nnew" + kCrLf},
      {"o", platform::KeyForChar('o'), "new" + kCrLf},
      {"Esc", kEsc, "old\r\nnew" + kCrLf},  // Esc appends, as Append does
  };
  for (const Case& c : cases) {
    testing::ScriptedRun fresh;
    // Each case starts from the same settings again, since the previous combine worked on the same
    // shared state.
    SetUp();
    fresh.WriteFile("OUT.TXT", "old\r\n");
    fresh.WriteFile("NEW.TXT", "new");
    // The list holds NEW.TXT and OUT.TXT; tag NEW.TXT only.
    fresh.script().Type("n ").Key(kEnter).Type("y").Key(c.key);
    // Called directly because the fixture's wrapper checks the script of run, not that of fresh.
    app::Combine();
    EXPECT_EQ(fresh.ReadFile("OUT.TXT"), c.result) << c.answer;
    EXPECT_TRUE(fresh.script().Showed("Bail Out!")) << c.answer;
  }
}

TEST_F(CombineTest, EnterWithoutTagCombinesTheHighlightedFileAlone) {
  run.WriteFile("ONE.TXT", "1");
  run.WriteFile("TWO.TXT", "2");
  run.script().Key(kEnter).Type("y");
  Combine();
  EXPECT_TRUE(run.script().Showed("CONFIRM! Combine (1) Files Now? (Y/N)"));
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "1" + kCrLf);
}

TEST_F(CombineTest, AnswerNLeavesZeroAndNoOutput) {
  run.WriteFile("ONE.TXT", "1");
  run.script().Key(kEnter).Type("n");
  Combine();
  EXPECT_EQ(app::Run().taggedCountText, "0");
  EXPECT_FALSE(run.Exists("OUT.TXT"));
}

TEST_F(CombineTest, EscInTheListDoesNothing) {
  run.WriteFile("ONE.TXT", "1");
  run.script().Type(" ").Key(kEsc);
  Combine();
  // The Space had tagged ONE.TXT, so leaving with Esc also drops the tags.
  EXPECT_EQ(app::Run().taggedCount, 0);
  EXPECT_FALSE(run.Exists("OUT.TXT"));
}

TEST_F(CombineTest, EverySkippedFileLeavesAnEmptyNewOutput) {
  run.WriteFile("A.EXE", "x");
  run.WriteFile("B.COM", "y");
  run.script().Type("  ").Key(kEnter).Type("y");
  Combine();
  // Checked first so that the empty text below means a created file, not a missing one.
  ASSERT_TRUE(run.Exists("OUT.TXT"));
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "");
}

TEST_F(CombineTest, NoOutputNameBeepsAndExplains) {
  app::Run().outputName = "";
  run.script().Key(kEnter);
  Combine();
  EXPECT_TRUE(run.script().Showed("You must specify an OutPut File"));
  // Stops the test here if nothing sounded, as front() on an empty list is undefined.
  ASSERT_FALSE(run.script().Tones().empty());
  EXPECT_EQ(run.script().Tones().front().hz, 200u);
}

TEST_F(CombineTest, OutputAmongItsInputsIsCopiedOnceAndTerminates) {
  // Far larger than every buffer, so the copy would read what it appends.
  std::string seed;
  for (int i = 0; i < 20000; ++i) seed += "line " + std::to_string(i) + "\r\n";
  run.WriteFile("OUT.TXT", seed);
  run.script().Key(kEnter).Type("y").Type("a");
  Combine();
  // The seed is 228,890 bytes and the result exactly twice that: reading stops at the length the
  // file had before the append.
  EXPECT_EQ(run.ReadFile("OUT.TXT"), seed + seed);
}

}  // namespace
}  // namespace zent::app
