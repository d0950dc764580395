// How a read moves between fields, how it ends, and what it calls.
#include <gtest/gtest.h>

#include "support/scripted_run.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "toolkit/keyboard.h"
#include "toolkit/window_stack.h"

namespace zent::toolkit {
namespace {

using namespace platform::keys;
using platform::KeyWord;
using testing::ScriptedRun;

// Three text fields on rows 10-12 with a help procedure that records the field numbers.
struct ThreeFields {
  // The fields are defined with pointers to these strings, and a completed read writes through
  // them, so the object must outlive the read.
  std::string first = "one", second = "two", third = "three";
  std::vector<int> helped;

  void Define() {
    int rows[] = {10, 11, 12};
    std::string* values[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
      // Field numbers start at 1, so the check also shows that no field was left from an earlier
      // read.
      EXPECT_EQ(DefineTextField(23, rows[i], "", values[i], 10), i + 1);
      // The procedure keeps this object's address; a ThreeFields must not be copied or moved
      // between Define and the read.
      SetFieldHelp([this] { helped.push_back(CurrentFieldNumber()); });
    }
  }
};

TEST(DataEntryRead, EndingKeys) {
  struct EndCase {
    const char* name;
    std::vector<KeyWord> keys;
    // In these cases 0 is a read that ended on the last field, -1 one ended by Ctrl-W, and 2 one
    // abandoned with Esc.
    int code;
    bool escaped;
    // Ordinary keys give their character code: 13 for Enter, 27 for Esc, 23 for Ctrl-W. Extended
    // keys give 128 plus the scan code: Down is 128 + 80 = 208 and Right is 128 + 77 = 205.
    int endKey;
    // Help runs when a field becomes current, so this list is the path the read took through the
    // form.
    std::vector<int> helped;
    std::string first;
  };
  // In the Tab case the second Shift-Tab goes from field 1 round to field 3, where Enter ends the
  // read. In "Right at the end moves on", Right leaves field 1, the two Lefts lead back to it, and
  // Down and Enter go on to field 3. Up on the first field does not enter it again, so help is not
  // called a second time. In the Esc case the "!" had already been left behind with Enter, yet
  // first is still "one".
  const EndCase cases[] = {
      {"Enter on the last field", {kEnter, kEnter, kEnter}, 0, false, 13, {1, 2, 3}, "one"},
      {"Down on the last field", {kDown, kDown, kDown}, 0, false, 208, {1, 2, 3}, "one"},
      {"Right at the end of the last field", {kDown, kDown, kRight, kEnd, kRight}, 0, false, 205, {1, 2, 3}, "one"},
      {"Ctrl-W at once", {Ctrl('W')}, -1, false, 23, {1}, "one"},
      {"Ctrl-W after typing", {kEnd, platform::MakeKey(0, '!'), Ctrl('W')}, -1, false, 23, {1}, "one!"},
      {"Esc abandons", {kEnd, platform::MakeKey(0, '!'), kEnter, Ctrl('U'), kEsc}, 2, true, 27, {1, 2}, "one"},
      {"Up and Tab move", {kTab, kTab, kUp, kShiftTab, kShiftTab, kEnter}, 0, false, 13, {1, 2, 3, 2, 1, 3}, "one"},
      {"Right at the end moves on",
       {kEnd, kRight, kLeft, kLeft, kDown, kEnter, kEnter},
       0,
       false,
       13,
       {1, 2, 1, 2, 3},
       "one"},
      {"Up on the first field stays", {kUp, kEnter, kEnter, kEnter}, 0, false, 13, {1, 2, 3}, "one"},
  };
  for (const EndCase& c : cases) {
    ScriptedRun run;
    // Must be set for the Esc case, because a read ignores Esc by default.
    SetEscEndsRead(true);
    ThreeFields form;
    form.Define();
    for (KeyWord k : c.keys) run.script().Key(k);
    ReadResult result = ReadFields();
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_EQ(result.escaped, c.escaped) << c.name;
    EXPECT_EQ(result.endKey, c.endKey) << c.name;
    EXPECT_EQ(form.helped, c.helped) << c.name;
    EXPECT_EQ(form.first, c.first) << c.name;
    EXPECT_TRUE(run.script().ScriptEmpty()) << c.name;
    EXPECT_EQ(CurrentFieldNumber(), 0);
    EXPECT_EQ(DefinedFieldCount(), 0);  // the next read starts with no fields
  }
}

TEST(DataEntryRead, EscLeavesEveryVariableAsItWas) {
  ScriptedRun run;
  SetEscEndsRead(true);
  ThreeFields form;
  form.Define();
  // Fields 1 and 2 are edited and left with Enter before Esc arrives, so the test shows that
  // leaving a field does not yet write its variable.
  run.script().Type("A").Key(kEnter).Type("B").Key(kEnter).Type("C").Key(kEsc);
  EXPECT_EQ(ReadFields().code, 2);
  EXPECT_EQ(form.first, "one");
  EXPECT_EQ(form.second, "two");
  EXPECT_EQ(form.third, "three");
}

TEST(DataEntryRead, EscIgnoredUnlessEnabled) {
  ScriptedRun run;
  ThreeFields form;
  form.Define();
  // Esc neither ends the read nor moves the cursor, so X replaces the first letter; Ctrl-W then
  // writes the field although its code is -1.
  run.script().Key(kEsc).Type("X").Key(Ctrl('W'));
  ReadResult result = ReadFields();
  EXPECT_EQ(result.code, -1);
  EXPECT_EQ(form.first, "Xne");
}

TEST(DataEntryRead, CompletionWritesEveryField) {
  ScriptedRun run;
  ThreeFields form;
  form.Define();
  // Each digit overwrites the first letter, since the cursor stands at the start of a field that
  // was entered with Down.
  run.script().Type("1").Key(kDown).Type("2").Key(kDown).Type("3").Key(kEnter);
  ReadFields();
  EXPECT_EQ(form.first, "1ne");
  EXPECT_EQ(form.second, "2wo");
  EXPECT_EQ(form.third, "3hree");
}

TEST(DataEntryRead, CtrlURestoresTheContentTheFieldHadWhenEntered) {
  ScriptedRun run;
  ThreeFields form;
  form.Define();
  // Field 1 is edited and left; back in it, Ctrl-U goes back to the edit, not to "one".
  run.script().Type("AB").Key(Ctrl('U')).Type("X").Key(kEnter).Key(kUp).Type("YZ").Key(Ctrl('U')).Key(Ctrl('W'));
  ReadFields();
  EXPECT_EQ(form.first, "Xne");
  EXPECT_EQ(run.Cells(10, 23, 32), "Xne       ");
}

TEST(DataEntryRead, HotKeyEndsTheReadLikeEnterAndReportsIt) {
  ScriptedRun run;
  std::string mask = "*.TXT";
  DefineTextField(30, 12, "", &mask, 12);
  SetPicture("@K");
  // F5 has scan code 63, so its hot key number is 128 + 63 = 191.
  HotKeySet() = {191};
  // With @K the A clears "*.TXT", and the * follows it. F5 ends the read and the edited text
  // reaches mask, as it would with Enter.
  run.script().Type("A*").Key(F(5));
  ReadResult result = ReadFields();
  EXPECT_LE(result.code, 0);
  EXPECT_FALSE(result.escaped);
  EXPECT_EQ(result.endKey, 191);
  EXPECT_EQ(LastHotKey(), 191);
  EXPECT_EQ(mask, "A*");
}

TEST(DataEntryRead, BoundFunctionKeyRunsAndTheReadGoesOnInTheField) {
  ScriptedRun run;
  run.video().Fill({'.', 0x17});
  std::vector<int> pressedIn;
  // The binding outlasts the read, so what the procedure captures by reference has to live as long
  // as F1 may be pressed.
  BindFunctionKey(platform::scan::kF1, [&] {
    pressedIn.push_back(CurrentFieldNumber());
    // Saves the screen that the next line overwrites; PopWindow has to match it, or the form would
    // stay covered when the read goes on.
    PushWindow(1, 1, 80, 25);
    run.video().Fill({'?', 0x70});
    ReadKey();  // the key that closes the help is not the form's
    PopWindow();
  });
  ThreeFields form;
  form.Define();
  // Enter moves to field 2, End and "!" make "two!", and F1 opens the help. The q is taken by
  // ReadKey inside the procedure, so only the "?" after it reaches the field.
  run.script().Key(kEnter).Key(kEnd).Type("!").Key(F(1)).Type("q").Type("?").Key(Ctrl('W'));
  ReadFields();
  EXPECT_EQ(pressedIn, std::vector<int>{2});
  EXPECT_EQ(form.second, "two!?");
  EXPECT_EQ(run.Cells(11, 22, 33), ".two!?     .");
  EXPECT_EQ(run.Cells(1, 1, 3), "...");
  // The binding stays for the next read.
  std::string other = "x";
  DefineTextField(1, 1, "", &other, 3);
  // The k closes the help and does not enter the field; Enter ends the read. The new form's only
  // field has number 1, which is the second entry in pressedIn.
  run.script().Key(F(1)).Type("k").Key(kEnter);
  ReadFields();
  EXPECT_EQ(pressedIn, (std::vector<int>{2, 1}));
}

TEST(DataEntryRead, UnboundFunctionKeysAreIgnored) {
  ScriptedRun run;
  std::string value = "abc";
  DefineTextField(1, 1, "", &value, 5);
  // Neither function key moves the cursor or ends the read, so X still replaces the first letter.
  run.script().Key(F(2)).Key(AltF(3)).Type("X").Key(kEnter);
  ReadFields();
  EXPECT_EQ(value, "Xbc");
}

TEST(DataEntryRead, PromptsFieldsAndTheCurrentFieldInTheirColours) {
  ScriptedRun run;
  SetPromptAttr(0x1E);
  SetFieldAttr(0x0F);
  SetFieldHighlightAttr(0x70);
  std::string a = "aa", b = "bb";
  DefineTextField(5, 3, "Name: ", &a, 4);
  DefineTextField(5, 4, "Mask: ", &b, 4);
  std::vector<std::string> seen;
  SetFieldHelp([&] {
    // Attrs gives two hex digits per column. The prompt fills columns 5 to 10, so the field begins
    // at column 11, which is offset 2 * 10, and its four cells take 8 digits.
    seen.push_back(run.Attrs(3).substr(2 * 10, 8) + " " + run.Attrs(4).substr(2 * 10, 8));
    seen.push_back(std::to_string(run.video().cursorColumn) + "," + std::to_string(run.video().cursorRow));
  });
  // Only field 2 has a help procedure, so Down calls it once and it records two entries. End then
  // puts the cursor after "bb", at column 11 + 2 = 13.
  run.script().Key(kDown).Key(kEnd).Key(Ctrl('W'));
  ReadFields();
  EXPECT_EQ(run.Cells(3, 5, 14), "Name: aa  ");
  EXPECT_EQ(run.AttrAt(5, 3), 0x1E);
  EXPECT_EQ(run.AttrAt(11, 3), 0x0F);
  // When field 2 became current: field 1 back in the field colour, field 2 not yet drawn highlighted.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "0F0F0F0F 0F0F0F0F");
  // After the read every field is in the field colour; the cursor was left after End in field 2.
  EXPECT_EQ(run.Attrs(4).substr(2 * 10, 8), "0F0F0F0F");
  EXPECT_EQ(run.video().cursorColumn, 13);
  EXPECT_EQ(run.video().cursorRow, 4);
}

TEST(DataEntryRead, CurrentFieldShowsHighlightedWithTheCursorInIt) {
  ScriptedRun run;
  SetFieldAttr(0x0F);
  std::string a = "abc";
  DefineTextField(5, 3, "", &a, 4);
  std::string seenAttrs;
  int seenColumn = 0;
  // The highlight is visible only while the field is current, so the screen has to be sampled from
  // a key procedure during the read.
  BindFunctionKey(platform::scan::kF2, [&] {
    seenAttrs = run.Attrs(3).substr(2 * 4, 8);
    seenColumn = run.video().cursorColumn;
  });
  // Right moves the cursor from column 5 to 6 before F2 takes the sample.
  run.script().Key(kRight).Key(F(2)).Key(kEnter);
  ReadFields();
  EXPECT_EQ(seenAttrs, "74747474");  // the highlight colour at start: red on light grey
  EXPECT_EQ(seenColumn, 6);
}

TEST(DataEntryRead, ReadWithoutFieldsReturnsAtOnce) {
  ScriptedRun run;
  // The script holds no keys, so the read has to return without asking for one.
  ReadResult result = ReadFields();
  EXPECT_EQ(result.code, 0);
  EXPECT_FALSE(result.escaped);
}

}  // namespace
}  // namespace zent::toolkit
