/*
 * Checks painted cells against expected facts. Expected UTF-8 text is first turned into CP437
 * codes, one byte per screen cell, and for texts that length decides how many cells are read back
 * from the run's video memory. Text and colour mismatches are recorded and the check goes on,
 * while a corner or glyph string of the wrong length ends its helper before any code is indexed.
 */
#include "picture_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/cp437.h"

namespace zent::testing {

namespace {

// The UTF-8 text as CP437 codes, ⍽ standing for 255.
std::string ScreenCodes(std::string_view utf8) {
  std::string codes;
  // The joiner is cut out and stored as code 255, and the pieces around it go through the
  // converter. "et⍽Mask" becomes "et", 255, "Mask", which is seven cells.
  for (size_t at = 0; at < utf8.size();) {
    size_t joiner = utf8.find("\u237D", at);
    std::string_view part = utf8.substr(at, joiner == std::string_view::npos ? std::string_view::npos : joiner - at);
    codes += platform::Utf8ToCp437(part);
    if (joiner == std::string_view::npos) break;
    codes.push_back('\xFF');
    at = joiner + std::string_view("\u237D").size();
  }
  return codes;
}

std::string Shown(ScriptedRun& run, int row, int column, size_t length) {
  std::string codes;
  for (size_t i = 0; i < length; ++i)
    codes.push_back(static_cast<char>(run.video().At(row, column + static_cast<int>(i)).ch));
  return codes;
}

}  // namespace

void ExpectTexts(ScriptedRun& run, const std::vector<TextAt>& facts) {
  for (const TextAt& fact : facts) {
    std::string expected = ScreenCodes(fact.text);
    std::string shown = Shown(run, fact.row, fact.column, expected.size());
    EXPECT_EQ(platform::Cp437ToUtf8(shown), platform::Cp437ToUtf8(expected))
        << "row " << fact.row << " column " << fact.column << "\n"
        << run.Dump();
    if (fact.attr == kAnyColor) continue;
    // The loop counts codes, not UTF-8 bytes: "│" takes three bytes in the fact but covers one
    // cell.
    for (size_t i = 0; i < expected.size(); ++i) {
      int column = fact.column + static_cast<int>(i);
      // AttrAt takes the column first, while At takes the row first.
      EXPECT_EQ(run.AttrAt(column, fact.row), fact.attr)
          << '"' << fact.text << "\" at row " << fact.row << " column " << column;
    }
  }
}

void ExpectFrame(ScriptedRun& run, const Frame& frame) {
  std::string corners = ScreenCodes(frame.corners);
  ASSERT_EQ(corners.size(), 4u);
  const int rows[] = {frame.top, frame.top, frame.bottom, frame.bottom};
  const int columns[] = {frame.left, frame.right, frame.left, frame.right};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(run.video().At(rows[i], columns[i]).ch, static_cast<uint8_t>(corners[i]))
        << "corner at row " << rows[i] << " column " << columns[i];
  EXPECT_EQ(run.AttrAt(frame.left + 1, frame.top), frame.lightAttr) << "top edge";
  EXPECT_EQ(run.AttrAt(frame.left, frame.top + 1), frame.lightAttr) << "left edge";
  EXPECT_EQ(run.AttrAt(frame.right - 1, frame.bottom), frame.darkAttr) << "bottom edge";
  EXPECT_EQ(run.AttrAt(frame.right, frame.bottom - 1), frame.darkAttr) << "right edge";
}

void ExpectFilled(ScriptedRun& run, int top, int left, int bottom, int right, std::string_view glyph, uint8_t attr) {
  std::string code = ScreenCodes(glyph);
  ASSERT_EQ(code.size(), 1u);
  int wrong = 0;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) {
      platform::Cell cell = run.video().At(row, column);
      // Counts every wrong cell but describes just the first three, so that a wholly wrong
      // rectangle does not flood the log; the check after the loops reports the total.
      if ((cell.ch != static_cast<uint8_t>(code[0]) || cell.attr != attr) && ++wrong <= 3)
        ADD_FAILURE() << "row " << row << " column " << column << " is not " << glyph << " in " << int(attr);
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace zent::testing
