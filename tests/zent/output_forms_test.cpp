/*
 * Drives the output name, mask and options forms with scripted keys and reads the outcome from
 * app::Run(), which the forms share with the rest of the program. The keys are queued before each
 * call, because a form reads until it is accepted or left. Tests that loop over cases build a
 * further ScriptedRun and call SetUp again, so that each case starts from the same state.
 */
#include "zent/output_forms.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "toolkit/data_entry.h"
#include "ui/message_dialog.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;

// Holds the scripted machine and the state the forms rely on. The run member is built before SetUp
// is called, so SetUp already works on that machine.
class FormsTest : public ::testing::Test {
 protected:
  testing::ScriptedRun run;
  void SetUp() override {
    ui::SaveCursorShape();
    app::Run().mask = "*.*";
    app::Run().taggedCountText = "0";
    app::Run().helpRow = 24;
    toolkit::SetPromptAttr(0x70);
    toolkit::SetEscEndsRead(true);
  }
};

TEST_F(FormsTest, OutputNameIsStoredInUpperCase) {
  run.script().Type("report.txt").Key(kEnter);
  SetOutputFileName();
  EXPECT_EQ(app::Run().outputName, "REPORT.TXT");
  EXPECT_TRUE(run.script().Showed("Enter the name of the file to be created.."));
  EXPECT_EQ(toolkit::FieldColor(), 0x74);
}

// Blanks typed around a name are dropped, and a name of blanks is none: the
// combine then asks for an output file and creates nothing.
TEST_F(FormsTest, BlanksAroundTheOutputNameAreDropped) {
  const std::pair<const char*, const char*> cases[] = {
      {" lead.txt", "LEAD.TXT"}, {"trail.txt  ", "TRAIL.TXT"}, {"  both  ", "BOTH"}, {"   ", ""}};
  for (const auto& [typed, stored] : cases) {
    // From here on the forms read from this newer machine, so keys and screen checks must go
    // through fresh and not through the fixture's run.
    testing::ScriptedRun fresh;
    SetUp();
    fresh.script().Type(typed).Key(kEnter);
    SetOutputFileName();
    EXPECT_EQ(app::Run().outputName, stored) << "'" << typed << "'";
  }
}

TEST_F(FormsTest, EscLeavesNoOutputNameChosen) {
  // The old name shows that Esc clears the choice. The mask form differs: there Esc keeps the mask
  // that was set.
  app::Run().outputName = "OLD.TXT";
  run.script().Type("new").Key(kEsc);
  SetOutputFileName();
  EXPECT_TRUE(app::Run().outputName.empty());
}

TEST_F(FormsTest, MaskFormTakesTypedTextF5OrKeepsTheMaskOnEsc) {
  struct Case {
    const char* what;
    std::vector<platform::KeyWord> keys;
    const char* mask;
  } cases[] = {
      {"typed", {}, "A???.*"},
      {"F5 after typing", {platform::keys::F(5)}, "*.*"},
      {"Esc keeps", {kEsc}, "*.TXT"},
  };
  for (const Case& c : cases) {
    testing::ScriptedRun fresh;
    SetUp();
    app::Run().mask = "*.TXT";
    fresh.script().Type("A???.*");
    for (auto k : c.keys) fresh.script().Key(k);
    // F5 and Esc end the form by themselves; only the case without extra keys needs Enter. A key
    // left over would stay in the script.
    if (c.keys.empty()) fresh.script().Key(kEnter);
    SetMask();
    EXPECT_EQ(app::Run().mask, c.mask) << c.what;
    if (std::string(c.what) != "Esc keeps") {
      EXPECT_EQ(fresh.Cells(1, 28, 27 + static_cast<int>(std::string(c.mask).size())), c.mask) << c.what;
    }
  }
}

TEST_F(FormsTest, OptionsAlwaysStartFromNoAndAcceptingUnchangedSwitchesOff) {
  // Form feed to Yes (space toggles), then accept.
  run.script().Type(" ").Key(kEnter).Key(kEnter).Key(kEnter);
  // The three Enters pass the three fields in order: form feed, blank lines and number of lines,
  // in rows 10 to 12.
  OptionsBox();
  EXPECT_TRUE(app::Run().addFormFeed);
  EXPECT_FALSE(app::Run().addBlankLines);
  // Reopened: the fields show the starting values again.
  run.script().Key(kEnter).Key(kEnter).Key(kEnter);
  OptionsBox();
  EXPECT_EQ(run.Cells(10, 36, 38), "No ");
  EXPECT_EQ(run.Cells(11, 36, 38), "No ");
  // The Yes stored by the first call is not taken over: accepting the starting No writes it over
  // the earlier choice.
  EXPECT_FALSE(app::Run().addFormFeed);
}

TEST_F(FormsTest, BlankLinesYesWithTheNumberUnchangedGivesOneLine) {
  // A count other than 1 shows that the number field starts from 1 and not from the stored count.
  app::Run().blankLineCount = 7;
  run.script().Key(kEnter).Type(" ").Key(kEnter).Key(kEnter);
  OptionsBox();
  EXPECT_TRUE(app::Run().addBlankLines);
  EXPECT_EQ(app::Run().blankLineCount, 1);
  EXPECT_TRUE(run.script().Showed("If Yes, specified blank lines will be inserted at the end of each file"));
}

TEST_F(FormsTest, ARefusedNumberOfLinesIsReplacedByTheNextValueTyped) {
  // Blank lines Yes; 0 is refused with a beep; 99 then replaces it.
  run.script().Key(kEnter).Type(" ").Key(kEnter).Type("0").Key(kEnter).Type("99").Key(kEnter);
  OptionsBox();
  EXPECT_EQ(run.script().Bells(), 1) << "the refusal";
  EXPECT_EQ(run.Cells(12, 36, 37), "99");
  EXPECT_TRUE(app::Run().addBlankLines);
  EXPECT_EQ(app::Run().blankLineCount, 99);
}

TEST_F(FormsTest, EscInTheOptionsChangesNothing) {
  app::Run().addFormFeed = true;
  // 4 differs from the 1 the number field starts with, so a number stored on Esc would show.
  app::Run().blankLineCount = 4;
  run.script().Type(" ").Key(kEsc);
  OptionsBox();
  EXPECT_TRUE(app::Run().addFormFeed);
  EXPECT_EQ(app::Run().blankLineCount, 4);
}

}  // namespace
}  // namespace zent::app
