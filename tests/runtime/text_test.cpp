// Bounded texts cut what does not fit; CP437 upper- and lower-casing.
#include <gtest/gtest.h>

#include <string>

#include "runtime/cp437_case.h"
#include "runtime/text.h"

namespace zent::runtime {
namespace {

// The 16-character name keeps its first 12 characters, and the last assignment cuts twice by
// different limits: Text<40> holds all 38 characters of the sentence, then narrow takes 15 of
// them, so the result ends in the space after "more".
TEST(Text, AssigningCutsAtTheCapacity) {
  Text<12> name("MEETINGNOTES.TXT");
  EXPECT_EQ(name, "MEETINGNOTES");
  EXPECT_EQ(name.size(), 12u);
  name = std::string("SHORT");
  EXPECT_EQ(name, "SHORT");
  name = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(name.str(), "ABCDEFGHIJKL");
  Text<255> wide(std::string(300, 'w'));
  EXPECT_EQ(wide.size(), 255u);
  Text<15> narrow;
  narrow = Text<40>("a text of more than fifteen characters");
  EXPECT_EQ(narrow, "a text of more ");
}

TEST(Text, AppendingKeepsWhatFits) {
  Text<5> t("abc");
  // Two places are free after "abc", so "de" goes in and "fg" is dropped; the 'x' that follows
  // finds no room and changes nothing.
  t += "defg";
  EXPECT_EQ(t, "abcde");
  t += 'x';
  EXPECT_EQ(t, "abcde");
  Text<5> u;
  u += 'q';
  u += "";
  EXPECT_EQ(u, "q");
}

TEST(Text, BytesAreKeptAsTheyAre) {
  // The length must be given: the literal begins with a zero byte, and without the 5 the string
  // would be empty.
  const std::string bytes("\x00\xff\x1a\r\n", 5);
  Text<10> t(bytes);
  EXPECT_EQ(t.size(), 5u);
  EXPECT_EQ(t.str(), bytes);
}

TEST(Text, Helpers) {
  EXPECT_EQ(TrimRight("ab  "), "ab");
  EXPECT_EQ(TrimLeft("  ab "), "ab ");
  EXPECT_EQ(Trim("xxabxx", 'x'), "ab");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(Cp437Case, LettersWithCapitals) {
  struct Pair {
    uint8_t lower, upper;
  };
  const Pair pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A},
                        {0xA4, 0xA5}, {0x82, 0x90}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}};
  for (const Pair& p : pairs) {
    // The byte is cast for the failure message because a uint8_t would print as a character.
    EXPECT_EQ(UpCase(p.lower), p.upper) << int(p.lower);
    EXPECT_EQ(LowCase(p.upper), p.lower) << int(p.upper);
  }
  // Letters without a capital in CP437 and other bytes stay.
  for (uint8_t c : {uint8_t{'1'}, uint8_t{'@'}, uint8_t{0x83}, uint8_t{0xE1}, uint8_t{0xFF}}) {
    EXPECT_EQ(UpCase(c), c);
    EXPECT_EQ(LowCase(c), c);
  }
  // A hex escape runs on over every hex digit that follows, so \x84 and \x8E work here only
  // because 'm' and 'M' are not hex digits.
  EXPECT_EQ(UpperCase("read\x84me.txt"), "READ\x8EME.TXT");
  EXPECT_EQ(LowerCase("READ\x8EME.TXT"), "read\x84me.txt");
}

}  // namespace
}  // namespace zent::runtime
