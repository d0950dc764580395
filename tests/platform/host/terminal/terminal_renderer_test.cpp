/*
 * Draws video memory with a TerminalRenderer, feeds the bytes it produces to a ScreenModel that
 * acts as the terminal, and checks what a user would see there. A renderer sends only what differs
 * from its last frame, so a renderer and its model belong together: each frame's bytes must reach
 * the same model, in order. Some tests also look at the raw bytes or count glyphs, because a
 * correct picture alone does not show that little was sent. Rows and columns count from 1.
 */
#include "platform/host/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/machine/cp437.h"
#include "terminal_screen_model.h"

namespace zent::platform {
namespace {

using testing::ModelCell;
using testing::Pen;
using testing::ScreenModel;
using testing::Seen;

// A framed box on a blue screen, as the programs paint them.
VideoMemory BoxFrame() {
  // The box covers rows 3 to 5 and columns 10 to 16. The tests rely on these places, on the cursor
  // at 10,20 and on the full block in the last cell, 25,80. The blue backdrop matters too: its
  // blanks cannot come from a clear in the default colours.
  VideoMemory v(25);
  v.Fill(Cell{' ', 0x17});
  v.PutText(3, 10, "\xC9\xCD\xCD\xCD\xCD\xCD\xBB", 0x1E);
  v.PutText(4, 10, "\xBA", 0x1E);
  v.PutText(4, 11, "Hi \x84\x01", 0x4F);
  v.PutText(4, 16, "\xBA", 0x1E);
  v.PutText(5, 10, "\xC8\xCD\xCD\xCD\xCD\xCD\xBC", 0x1E);
  v.PutText(25, 1, "Last row", 0x70);
  v.PutChar(25, 80, 0xDB);
  v.cursorRow = 10;
  v.cursorColumn = 20;
  return v;
}

// A terminal of tmux's kind: no repeat, no erase in colour, the line-drawing
// set as G1 (made so by enacs) selected by Shift Out, a reset that leaves it.
TerminalProfile WithoutRepeat() {
  TerminalProfile profile;
  TerminalSequences& seq = profile.sequences;
  seq.rep.clear();
  seq.backColorErase = false;
  seq.sgr0 = "\x1b[m\x0f";
  seq.smacs = "\x0e";
  seq.rmacs = "\x0f";
  seq.enacs = "\x1b(B\x1b)0";
  // Pairs of characters: the first names a glyph by its VT100 letter, the second is the byte to
  // send for it.
  seq.acsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  // Built last because it takes acsc as its input; the final argument asks for the line-drawing
  // set although the codeset is UTF-8.
  profile.charset = TerminalCharset::ForCodeset("UTF-8", seq.acsc, true);
  return profile;
}

// Renders one frame and returns the model after it. The renderer is passed by reference because it
// remembers the frame; the model is a copy, so a caller drawing a further frame must pass in the
// model returned before. Without one, the frame lands on a blank terminal.
ScreenModel Draw(TerminalRenderer& renderer, const VideoMemory& video, ScreenModel model = ScreenModel()) {
  std::string out;
  renderer.Render(video, out);
  model.Feed(out);
  return model;
}

TEST(TerminalRenderer, FirstFrameShowsEveryCellAsGlyphsAtTheTopLeft) {
  TerminalRenderer renderer;
  ScreenModel screen = Draw(renderer, BoxFrame());
  EXPECT_EQ(screen.clears, 1);
  // substr counts bytes: 9 blanks of one byte, then 7 box glyphs of three bytes each, 21 in all.
  EXPECT_EQ(screen.RowText(3).substr(9, 21), "╔═════╗");
  EXPECT_EQ(screen.RowText(4, 20), "         ║Hi ä☺║    ");
  EXPECT_EQ(screen.RowText(5, 20), "         ╚═════╝    ");
  EXPECT_EQ(screen.RowText(25, 10), "Last row  ");
  EXPECT_EQ(screen.At(25, 80).glyph, U'█');
  // Nothing beyond the program's 80 columns.
  EXPECT_EQ(screen.At(4, 81).pen, Pen{});
  EXPECT_EQ(screen.row_, 10);
  EXPECT_EQ(screen.column_, 20);
  EXPECT_TRUE(screen.cursorVisible);
}

// The low four bits of an attribute are the foreground, the high four the background, and PC
// numbers swap red and blue against ANSI. 0x1E is foreground 14, yellow, ANSI 11, on background 1,
// blue, ANSI 4. In blink mode bit 7 is no colour bit: 0x9F is then white on blue, blinking, and
// otherwise white on bright blue, 12.
TEST(TerminalRenderer, ColoursFollowTheAttributeAndTheTerminal) {
  struct Case {
    const char* what;
    TerminalProfile profile;
    bool blinkMode;
    uint8_t attr;
    Pen pen;
  };
  const TerminalProfile sixteen{16, false, false, false};
  const TerminalProfile eight{8, false, false, false};
  const TerminalProfile linuxConsole{8, false, true, false};
  // It claims 16 colours as well, so the cases show that the monochrome flag outranks the colour
  // count. A -1 in a pen stands for the terminal's default colour.
  const TerminalProfile mono{16, true, false, false};
  // Pen{fg, bg, bold, underline, blink, reverse} in ANSI numbers (red 1, blue 4).
  const std::vector<Case> cases = {
      {"yellow on blue", sixteen, true, 0x1E, Pen{11, 4}},
      {"white on red", sixteen, true, 0x4F, Pen{15, 1}},
      {"grey on black", sixteen, true, 0x07, Pen{7, 0}},
      {"cyan on brown", sixteen, true, 0x63, Pen{6, 3}},
      {"blink mode: bit 7 blinks", sixteen, true, 0x9F, Pen{15, 4, false, false, true}},
      {"bright background mode", sixteen, false, 0x9F, Pen{15, 12}},
      {"8 colours: bright shown bold", eight, true, 0x0E, Pen{3, 0, true}},
      {"8 colours: bright background lost", eight, false, 0xC0, Pen{0, 1}},
      {"Linux console: bright background by blink", linuxConsole, false, 0xC0, Pen{0, 1, false, false, true}},
      {"mono: normal", mono, true, 0x07, Pen{}},
      {"mono: reverse", mono, true, 0x70, Pen{-1, -1, false, false, false, true}},
      {"mono: underline", mono, true, 0x01, Pen{-1, -1, false, true}},
      {"mono: bright", mono, true, 0x0F, Pen{-1, -1, true}},
      {"mono: bright blinking", mono, true, 0x8F, Pen{-1, -1, true, false, true}},
  };
  for (const Case& c : cases) {
    TerminalRenderer renderer(c.profile);
    VideoMemory v(25);
    v.blinkMode = c.blinkMode;
    v.PutText(1, 1, "X", c.attr);
    ScreenModel screen = Draw(renderer, v);
    EXPECT_EQ(screen.At(1, 1).pen, c.pen) << c.what;
    EXPECT_EQ(screen.At(1, 1).glyph, U'X') << c.what;
  }
}

TEST(TerminalRenderer, MonochromeHidesBlackOnBlackAndModeSevenIsMonochrome) {
  TerminalRenderer renderer;  // a colour terminal
  VideoMemory v(25);
  // Mode 7 is the PC's monochrome text mode, so attributes are read as on a monochrome screen even
  // though the profile has colours.
  v.videoMode = 7;
  v.PutText(1, 1, "AB", 0x00);
  v.PutText(1, 3, "C", 0x70);
  ScreenModel screen = Draw(renderer, v);
  EXPECT_EQ(screen.RowText(1, 3), "  C");
  EXPECT_TRUE(screen.At(1, 3).pen.reverse);
}

TEST(TerminalRenderer, OneCellChangeRewritesThatCellOnly) {
  TerminalRenderer renderer;
  VideoMemory v = BoxFrame();
  ScreenModel screen = Draw(renderer, v);
  v.Put(12, 40, Cell{'Z', 0x2E});
  // Leaves out the glyphs of the first frame, so that the count covers the second alone.
  screen.glyphsWritten = 0;
  std::string out;
  renderer.Render(v, out);
  screen.Feed(out);
  EXPECT_EQ(screen.glyphsWritten, 1);
  EXPECT_EQ(screen.At(12, 40).glyph, U'Z');
  EXPECT_EQ(screen.At(12, 40).pen, (Pen{11, 2}));
  EXPECT_EQ(screen.row_, 10);  // back at the program's cursor
  EXPECT_EQ(screen.column_, 20);
  // Nothing changed: nothing sent.
  out.clear();
  // Even the cursor's position is not sent again when it has not moved.
  renderer.Render(v, out);
  EXPECT_EQ(out, "");
}

// Compares two ways to the same picture: one renderer updates its screen through 60 random frames,
// while a new one draws each frame from nothing. A cell the updating renderer wrongly takes for
// unchanged shows up as a difference.
TEST(TerminalRenderer, ChangesDrawnOneAfterAnotherLookLikeAFreshFullDraw) {
  // The fixed seed repeats the same frames on every run, so a failure can be reproduced. Taking
  // remainders keeps them the same across standard libraries too, which the library's
  // distributions would not.
  std::mt19937 random(1234);
  // The last run knows the terminal is 80 x 25: erasing in colour is used too.
  for (int run = 0; run < 5; ++run) {
    const TerminalProfile profiles[] = {TerminalProfile{16, false, false, true}, TerminalProfile{8, false, true, false},
                                        TerminalProfile{16, true, false, false},
                                        TerminalProfile{16, false, false, false}, WithoutRepeat()};
    const TerminalProfile& profile = profiles[run];
    // Run 3, the plain 16-colour profile, is the one that is told the terminal's size; run 4 uses
    // the profile without repeat.
    bool sized = run == 3;
    TerminalRenderer renderer(profile);
    if (sized) renderer.SetTerminalSize(80, 25);
    VideoMemory v = BoxFrame();
    ScreenModel screen = Draw(renderer, v);
    for (int frame = 0; frame < 60; ++frame) {
      int changes = static_cast<int>(random() % 40);
      for (int k = 0; k < changes; ++k) {
        int row = 1 + static_cast<int>(random() % 25), column = 1 + static_cast<int>(random() % 80);
        int run = 1 + static_cast<int>(random() % 6);
        for (int r = 0; r < run; ++r)
          v.Put(row, column + r, Cell{static_cast<uint8_t>(random() % 256), static_cast<uint8_t>(random() % 256)});
      }
      // Blink mode is off in frames 19, 39 and 59. Each switch gives bit 7 a new meaning, so cells
      // whose bytes did not change may still have to be redrawn.
      v.blinkMode = frame % 20 != 19;
      v.cursorRow = 1 + static_cast<int>(random() % 25);
      v.cursorColumn = 1 + static_cast<int>(random() % 80);
      v.cursorShape = random() % 4 == 0 ? kCursorHidden : kCursorNormal;
      screen = Draw(renderer, v, screen);

      // It must have the same profile and size as the renderer under test, or the two pictures
      // could differ for that reason alone.
      TerminalRenderer fresh(profile);
      if (sized) fresh.SetTerminalSize(80, 25);
      ScreenModel expected = Draw(fresh, v);
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
          ASSERT_EQ(Seen(screen.At(row, column)), Seen(expected.At(row, column)))
              << "frame " << frame << " at " << row << "," << column;
        }
      }
      ASSERT_EQ(screen.cursorVisible, v.CursorVisible());
      // A hidden cursor may rest wherever drawing ended, so its place counts only while it is
      // visible.
      if (v.CursorVisible()) {
        ASSERT_EQ(screen.row_, v.cursorRow);
        ASSERT_EQ(screen.column_, v.cursorColumn);
      }
    }
  }
}

TEST(TerminalRenderer, BlanksAreErasedAndRunsRepeatedNotWrittenCellByCell) {
  struct Case {
    const char* what;
    bool sized;        // the terminal is known to be 80 x 25
    uint8_t backdrop;  // the screen's blank cells
    int ansiBackdrop;  // ... as the terminal shows them
    // 6 is the five letters of "Hello" plus one line glyph; 25 * 80 allows every cell to be
    // written.
    int maxGlyphs;     // glyphs written, "Hello" and the first cell of the line
  };
  const Case cases[] = {
      {"black blanks: cleared in the default colours", false, 0x07, 0, 6},
      {"blue blanks on a terminal of the screen's size: cleared blue", true, 0x17, 4, 6},
      // Where an erase in colour would reach past column 80 the blanks are written.
      {"blue blanks on a terminal of unknown size", false, 0x17, 4, 25 * 80},
  };
  for (const Case& c : cases) {
    TerminalRenderer renderer;
    if (c.sized) renderer.SetTerminalSize(80, 25);
    VideoMemory v(25);
    v.Fill(Cell{' ', c.backdrop});
    v.PutText(3, 10, "Hello", 0x1E);
    v.PutText(5, 11, std::string(60, '\xCD'), 0x1E);
    std::string out;
    renderer.Render(v, out);
    ScreenModel screen;
    screen.Feed(out);
    EXPECT_EQ(screen.RowText(3, 16), "         Hello  ") << c.what;
    // Bytes again: skip ten one-byte blanks, then take 60 line glyphs of three bytes each.
    EXPECT_EQ(screen.RowText(5).substr(10 * 1, 60 * 3), [] {
      std::string line;
      for (int i = 0; i < 60; ++i) line += "═";
      return line;
    }()) << c.what;
    // The sequence repeats the glyph just written 59 times, so one written glyph gives the 60
    // cells.
    EXPECT_NE(out.find("\x1b[59b"), std::string::npos) << c.what << ": the line as one repeat";
    // The model counts repeated cells as written, so the 59 are taken off before comparing with
    // the limit.
    EXPECT_LE(screen.glyphsWritten - 59, c.maxGlyphs) << c.what;
    EXPECT_EQ(Seen(screen.At(20, 40)), Seen(ModelCell{U' ', Pen{7, c.ansiBackdrop}})) << c.what;
  }
}

TEST(TerminalRenderer, WithoutRepeatTheShadeAndSingleLinesGoOutThroughTheLineDrawingSet) {
  VideoMemory v(25);
  v.Fill(Cell{0xB1, 0x07});  // the desktop's shade
  v.PutText(1, 1, std::string(80, ' '), 0x70);
  v.PutText(1, 3, "Menu", 0x74);
  v.PutText(5, 10, "\xDA\xC4\xC4\xC4\xBF", 0x1E);
  // Mixes glyphs the set has with others that must stay UTF-8, so the renderer has to switch in
  // and out within one row.
  v.PutText(6, 10, "\xB3\xCD\xB0\xDB\xB3", 0x1E);
  v.PutText(7, 10, "\xC0\xC4\xC4\xC4\xD9", 0x1F);
  v.PutText(8, 10, "\xC3\xC4\xC5\xB4", 0x07);
  TerminalRenderer renderer(WithoutRepeat());
  std::string out;
  renderer.Render(v, out);
  // The set is made the one Shift Out selects before it is first used.
  size_t enacs = out.find("\x1b(B\x1b)0");
  ASSERT_NE(enacs, std::string::npos) << out;
  // Shift Out before this point would select whatever G1 held until then.
  EXPECT_LT(enacs, out.find('\x0e'));
  // A row of shade: a letter a cell, inside Shift Out...Shift In.
  EXPECT_NE(out.find("\x0e" + std::string(80, 'a')), std::string::npos) << out;
  // Row 3 follows its cursor move with no new Shift Out: the set stays selected from row 2 to the
  // next.
  EXPECT_NE(out.find("\x1b[3;1H" + std::string(80, 'a')), std::string::npos) << out;
  for (const char* utf8 : {"▒", "─", "│", "┌", "┼"}) EXPECT_EQ(out.find(utf8), std::string::npos) << utf8;
  // 2000 cells at one byte each, with 300 bytes to spare for moves, colours and the few longer
  // glyphs. In UTF-8 each shade cell would take three.
  EXPECT_LT(out.size(), 25u * 80 + 300) << "one byte a shade cell";
  // The user sees what UTF-8 would show: the double line, light shade and block stay UTF-8.
  ScreenModel screen;
  screen.Feed(out);
  TerminalRenderer utf8;
  // A default renderer draws the same memory without the line-drawing set and serves as the
  // reference.
  ScreenModel expected = Draw(utf8, v);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.RowText(row), expected.RowText(row)) << row;
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(Seen(screen.At(row, column)), Seen(expected.At(row, column))) << row << "," << column;
  }
  EXPECT_EQ(screen.RowText(6, 14), "▒▒▒▒▒▒▒▒▒│═░█│");
  // Handing the terminal back leaves the set.
  screen.Feed(renderer.LeaveSequence(v));
  EXPECT_FALSE(screen.LineDrawing());
}

TEST(TerminalRenderer, CursorHiddenByStartLineBitFiveAndShownAgain) {
  TerminalRenderer renderer;
  VideoMemory v(25);
  ScreenModel screen;
  for (uint16_t hidden : {kCursorHidden, kCursorHiddenAlt}) {
    v.cursorShape = hidden;
    screen = Draw(renderer, v, screen);
    EXPECT_FALSE(screen.cursorVisible);
    v.cursorShape = kCursorNormal;
    // A different row each time round, so the shown cursor must really be moved and cannot pass by
    // still standing in the old place.
    v.cursorRow = hidden == kCursorHidden ? 7 : 9;
    v.cursorColumn = 3;
    screen = Draw(renderer, v, screen);
    EXPECT_TRUE(screen.cursorVisible);
    EXPECT_EQ(screen.row_, v.cursorRow);
    EXPECT_EQ(screen.column_, 3);
  }
}

TEST(TerminalRenderer, InvalidateRedrawsEverything) {
  TerminalRenderer renderer;
  VideoMemory v = BoxFrame();
  Draw(renderer, v);
  renderer.Invalidate();
  // The renderer still remembers the frame drawn above; if Invalidate did not make it forget, it
  // would send nothing and this model would stay empty.
  ScreenModel blank;  // a terminal that lost its contents
  ScreenModel screen = Draw(renderer, v, blank);
  EXPECT_EQ(screen.clears, 1);
  // All 2000 cells are written: the blanks are blue and the terminal's size was not given, so they
  // are not erased in colour.
  EXPECT_EQ(screen.glyphsWritten, 25 * 80);
  EXPECT_EQ(screen.RowText(5, 16), "         ╚═════╝");
}

TEST(TerminalRenderer, LeavingPutsThePromptOnALineOfItsOwnBelowThePicture) {
  struct Case {
    const char* what;
    int lastRowShown;  // rows below it are blank
    int cursorRow, cursorColumn;
    int terminalRows;
    // The larger of lastRowShown + 1 and cursorRow: 5 and 21 give 21, 12 and 3 give 13. The model
    // counts on past row 25, so the case that moves up a line also expects 26.
    int promptRow;  // where the shell's prompt starts, in column 1
  };
  const Case cases[] = {
      {"the cursor below everything shown", 5, 21, 7, 25, 21},
      {"the cursor inside the picture", 12, 3, 40, 25, 13},
      {"a full picture on a taller terminal", 25, 10, 20, 40, 26},
      // On a terminal of 25 rows the picture moves up a line for the prompt.
      {"a full picture on a terminal of its height", 25, 10, 20, 25, 26},
  };
  for (const Case& c : cases) {
    TerminalRenderer renderer;
    VideoMemory v(25);
    for (int row = 1; row <= c.lastRowShown; ++row) v.PutText(row, 1, "picture", 0x1E);
    // Hidden on purpose: leaving has to show the cursor again, whatever the program's last shape
    // was.
    v.cursorShape = kCursorHidden;
    v.cursorRow = c.cursorRow;
    v.cursorColumn = c.cursorColumn;
    ScreenModel screen = Draw(renderer, v);
    screen.Feed(renderer.LeaveSequence(v, c.terminalRows));
    EXPECT_TRUE(screen.cursorVisible) << c.what;
    EXPECT_EQ(screen.row_, c.promptRow) << c.what;
    EXPECT_EQ(screen.column_, 1) << c.what;
    screen.Feed("$");  // the shell's prompt comes out plain, the picture stays
    // The empty pen shows that the picture's colours, yellow on blue, were reset before the
    // prompt.
    EXPECT_EQ(screen.At(c.promptRow, 1), (ModelCell{U'$', Pen{}})) << c.what;
    EXPECT_EQ(screen.RowText(c.lastRowShown, 8), "picture ") << c.what;
  }
}

}  // namespace
}  // namespace zent::platform
