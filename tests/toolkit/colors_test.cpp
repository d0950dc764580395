/*
 * Checks the toolkit's colour state: the current pair, the stack that saves it, the data-entry
 * colours and the mapping for monochrome screens. An attribute byte holds the background in its
 * high half and the foreground in its low half, so SetColors(15, 1, 14, 4) gives 0x1F and 0x4E.
 * Each test creates a ScriptedRun before it touches the colours.
 */
#include "toolkit/colors.h"

#include <gtest/gtest.h>

#include "support/scripted_run.h"
#include "toolkit/console.h"

namespace zent::toolkit {
namespace {

using testing::ScriptedRun;

TEST(Colors, StackRestoresPairAndTextColourInReverseOrder) {
  ScriptedRun run;
  SetColors(15, 1, 14, 4);
  EXPECT_EQ(CurrentColors().normal, 0x1F);
  EXPECT_EQ(CurrentColors().highlight, 0x4E);
  EXPECT_EQ(TextAttr(), 0x1F);
  PushColors();
  SetColors(0, 7, 15, 5);
  PushColors();
  // Changes the text colour after the push, so the pop below must bring back 0x70 from the stack
  // rather than keep 0x0C.
  TextAttr() = 0x0C;
  EXPECT_EQ(ColorStackDepth(), 2);

  PopColors();
  EXPECT_EQ(CurrentColors().normal, 0x70);
  EXPECT_EQ(TextAttr(), 0x70);
  PopColors();
  EXPECT_EQ(CurrentColors().normal, 0x1F);
  EXPECT_EQ(CurrentColors().highlight, 0x4E);
  EXPECT_EQ(TextAttr(), 0x1F);
  PopColors();  // empty stack: no change
  EXPECT_EQ(CurrentColors().normal, 0x1F);
}

TEST(Colors, BackgroundKeepsItsLowThreeBits) {
  ScriptedRun run;
  // 9 is binary 1001; its low three bits leave 1, which gives 0x1E.
  SetFieldColor(14, 9);  // light blue background cannot be shown: blue
  EXPECT_EQ(FieldColor(), 0x1E);
}

TEST(Colors, DataEntryColoursStartUnsetAndHighlightRedOnGrey) {
  ScriptedRun run;
  EXPECT_EQ(PromptColor(), 0);
  EXPECT_EQ(FieldColor(), 0);
  EXPECT_EQ(FieldHighlightColor(), 0x74);
  SetPromptColor(0, 7);
  SetFieldAttr(0x0F);
  SetFieldHighlightColor(0, 7);
  EXPECT_EQ(PromptColor(), 0x70);
  EXPECT_EQ(FieldColor(), 0x0F);
  EXPECT_EQ(FieldHighlightColor(), 0x70);
  SetPromptColor(0, 0);  // black on black: not set again
  EXPECT_EQ(PromptColor(), 0);
}

TEST(Colors, MonochromeMappingTakesTheModeSevenSet) {
  ScriptedRun run;
  const std::pair<uint8_t, uint8_t> cases[] = {
      {0x1E, 0x70}, {0x74, 0x70}, {0x0F, 0x0F}, {0x0E, 0x0F}, {0x07, 0x07},
      {0x02, 0x07}, {0x00, 0x00}, {0x9F, 0xF0}, {0x8E, 0x8F}, {0x77, 0x00},
  };
  EXPECT_EQ(MapAttr(0x1E), 0x1E);  // off: unchanged
  SetMonochromeMapping(true);
  // A visible colour on a coloured background becomes reverse video (0x1E to 0x70), and on black
  // the bright bit survives (0x0E to 0x0F). The top bit is carried over (0x9F to 0xF0), and equal
  // halves stay invisible (0x77 to 0x00).
  for (auto [colour, mono] : cases) EXPECT_EQ(MapAttr(colour), mono) << int(colour);
  SetColors(14, 1, 15, 0);
  EXPECT_EQ(CurrentColors().normal, 0x70);
  EXPECT_EQ(CurrentColors().highlight, 0x0F);
}

}  // namespace
}  // namespace zent::toolkit
