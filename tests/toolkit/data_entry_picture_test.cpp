// Pictures and editing keys of data-entry fields.
#include <gtest/gtest.h>

#include "support/scripted_run.h"
#include "toolkit/data_entry.h"

namespace zent::toolkit {
namespace {

using namespace platform::keys;
using platform::KeyWord;
using testing::ScriptedRun;

// One field with a picture, keys typed into it, the variable afterwards.
struct EditCase {
  // Printed when a check fails, to tell which row of the table it was.
  const char* name;
  const char* picture;
  int width;
  std::string start;
  std::vector<KeyWord> keys;  // Enter is added
  std::string expected;
};

std::vector<KeyWord> Typed(const std::string& text) {
  std::vector<KeyWord> keys;
  // The unsigned type keeps CP437 bytes such as 0x84 positive; as a signed char they would reach
  // KeyForChar as negative numbers.
  for (unsigned char c : text) keys.push_back(platform::KeyForChar(c));
  return keys;
}

// Puts key lists end to end, so that a case can mix named keys with typed text.
std::vector<KeyWord> Join(std::initializer_list<std::vector<KeyWord>> parts) {
  std::vector<KeyWord> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(DataEntryPictures, TextFieldEditing) {
  // A new field starts in overwrite mode with the cursor at its start, so XY turns "abcdef" into
  // "XYcdef". With @K a typed first key clears the old content, but a cursor key before it keeps
  // the content for editing. In the insert case, b goes in before c, Right passes c, and d goes in
  // before e. Three spaces on the choices go from No to Yes, No and Yes, and a value that is not
  // among the choices moves to the first one.
  const EditCase cases[] = {
      {"upper-case picture", "@!", 12, "", Typed("report.txt"), "REPORT.TXT"},
      {"upper-case accented", "@!", 12, "", Typed("\x84t\xA4"), "\x8ET\xA5"},
      {"plain text keeps case", "", 12, "", Typed("Mixed"), "Mixed"},
      {"overwrite from the start", "", 6, "abcdef", Typed("XY"), "XYcdef"},
      {"K: first key replaces", "@K", 40, "Not Defined!", Typed("x[T]ree"), "x[T]ree"},
      {"K: cursor key first keeps", "@K", 40, "Not Defined!", Join({{kEnd}, Typed(" OK")}), "Not Defined! OK"},
      {"K: Home first keeps", "@K", 40, "Not Defined!", Join({{kHome}, Typed("Z")}), "Zot Defined!"},
      {"K: Right first keeps", "@K", 40, "abc", Join({{kRight}, Typed("X")}), "aXc"},
      {"K: Ctrl-U brings the replace back", "@K", 40, "old", Join({Typed("new"), {Ctrl('U')}, Typed("z")}), "z"},
      {"backspace and delete", "", 6, "abcdef", {kEnd, kBackspace, kHome, kDel}, "bcde"},
      {"backspace at the start does nothing", "", 12, "ab", {kBackspace}, "ab"},
      {"insert mode inserts", "", 6, "ace", Join({{kRight, kIns}, Typed("b"), {kRight}, Typed("d"), {kIns}}), "abcde"},
      {"width limits typing", "", 6, "", Typed("abcdefghij"), "abcdef"},
      {"insert refused when full", "", 6, "abcdef", Join({{kIns}, Typed("x"), {kIns}}), "abcdef"},
      {"choices toggle with space", "@M Yes;No ", 3, "No ", Typed(" "), "Yes"},
      {"choices wrap round", "@M Yes;No ", 3, "No ", Typed("   "), "Yes"},
      {"choices ignore other keys", "@M Yes;No ", 3, "No ", Join({Typed("Yx"), {kBackspace, kDel}}), "No "},
      {"choices from an unknown value", "@M Yes;No ", 3, "Maybe", Typed(" "), "Yes"},
  };
  for (const EditCase& c : cases) {
    // A new run for each case gives it an empty key script and a fresh screen.
    ScriptedRun run;
    std::string value = c.start;
    DefineTextField(10, 5, "", &value, c.width);
    SetPicture(c.picture);
    // The whole script is queued beforehand because ReadFields returns only when the read has
    // ended.
    for (KeyWord k : c.keys) run.script().Key(k);
    run.script().Key(kEnter);
    ReadResult result = ReadFields();
    EXPECT_EQ(result.code, 0) << c.name;
    EXPECT_EQ(value, c.expected) << c.name;
    // Keys left over would mean that the read ended before the final Enter.
    EXPECT_TRUE(run.script().ScriptEmpty()) << c.name;
    // Leaves insert mode off for the next case, whatever this case's keys did to it.
    SetInsertMode(false);
  }
}

TEST(DataEntryPictures, FieldShowsTheContentPaddedToItsWidth) {
  ScriptedRun run;
  run.video().Fill({'.', 0x07});
  std::string value = "report";
  DefineTextField(10, 5, "File: ", &value, 12);
  SetPicture("@!");
  run.script().Key(kEnd).Type(".txt").Key(kEnter);
  ReadFields();
  // The prompt takes columns 10 to 15 and the field 16 to 27; the dots at 9 and 28 show that the
  // padding stops at the width.
  EXPECT_EQ(run.Cells(5, 9, 28), ".File: report.TXT  .");
  EXPECT_EQ(value, "report.TXT");  // only typed letters are forced up
}

TEST(DataEntryPictures, NumberFieldWithZeroBlankAndDigitsOnly) {
  struct NumberCase {
    const char* picture;
    uint8_t start;
    const char* shown;
    std::string typed;
    uint8_t expected;
  };
  // @Z shows zero as blanks, while without it the 0 is visible. In "4x2" the x is refused and 42
  // remains, and typing 3 over "12" replaces only the first digit, giving 32.
  const NumberCase cases[] = {
      {"@Z", 0, "  ", "", 0},     {"", 0, "0 ", "", 0},  {"@Z", 7, "7 ", "", 7},
      {"@Z", 0, "  ", "4x2", 42}, {"", 1, "1 ", "9", 9}, {"", 12, "12", "3", 32},
  };
  for (const NumberCase& c : cases) {
    ScriptedRun run;
    uint8_t value = c.start;
    DefineByteField(36, 12, "", &value, 2);
    SetPicture(c.picture);
    run.script().Type(c.typed).Key(kEnter);
    ReadFields();
    EXPECT_EQ(value, c.expected) << c.picture << " " << int(c.start) << " " << c.typed;
    // The shown column describes the start value, so it can be compared only when nothing was
    // typed over it.
    if (c.typed.empty()) {
      EXPECT_EQ(run.Cells(12, 36, 37), c.shown) << c.picture << " " << int(c.start);
    }
  }
}

TEST(DataEntryPictures, RangeKeepsTheReadOnTheFieldWithABeep) {
  ScriptedRun run;
  uint8_t lines = 1;
  std::string after = "x";
  DefineByteField(36, 12, "", &lines, 2);
  SetPicture("@Z");
  // Applies to the field defined last, which is the number, so it must come before the text field
  // is defined. The help procedure below belongs to the text field in the same way.
  SetRange(1, 99);
  DefineTextField(36, 13, "", &after, 5);
  std::vector<int> helped;
  SetFieldHelp([&] { helped.push_back(CurrentFieldNumber()); });
  // 0 is out of range: Enter, Down and Ctrl-W all stay on the field, each with a beep.
  run.script().Type("0").Key(kEnter).Key(kDown).Key(Ctrl('W'));
  // Home and 5 replace the refused 0. The first Enter then moves to field 2, whose help runs for
  // the only time, and the second ends the read.
  run.script().Key(kHome).Type("5").Key(kEnter).Key(kEnter);
  ReadResult result = ReadFields();
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(run.script().Bells(), 3);
  EXPECT_EQ(helped, std::vector<int>{2});
}

TEST(DataEntryPictures, NumberAbove255IsOutOfRangeEvenWithoutARange) {
  ScriptedRun run;
  uint8_t value = 0;
  DefineByteField(1, 1, "", &value, 3);
  // 300 does not fit in a byte, where it would turn into 44, so Enter beeps and stays. Home and 2
  // then change the text to "200", which is accepted.
  run.script().Type("300").Key(kEnter).Key(kHome).Type("2").Key(kEnter);
  ReadFields();
  EXPECT_EQ(value, 200);
  EXPECT_EQ(run.script().Bells(), 1);
}

TEST(DataEntryPictures, BellWhenTypingFillsTheField) {
  ScriptedRun run;
  SetBellOnFull(true);
  std::string value;
  DefineTextField(1, 1, "", &value, 3);
  // The c takes the last free place and rings once; the d has no place left, rings again and is
  // dropped.
  run.script().Type("ab").Type("c").Type("d").Key(kEnter);
  ReadFields();
  EXPECT_EQ(value, "abc");
  EXPECT_EQ(run.script().Bells(), 2);  // filled by "c", refused "d"
}

}  // namespace
}  // namespace zent::toolkit
