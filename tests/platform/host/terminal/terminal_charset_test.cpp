// The terminal's character set: what goes out for the PC's glyphs and what a
// typed byte stands for, in a UTF-8 locale, the C locale and ISO-8859-1.
#include "platform/host/terminal/terminal_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/terminal_renderer.h"
#include "platform/machine/key_codes.h"

namespace zent::platform {
namespace {

// xterm's line-drawing pairs.
constexpr const char* kAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr const char* kCodesetC = "ANSI_X3.4-1968";  // what the C locale names its codeset
constexpr const char* kLatin1 = "ISO-8859-1";

struct GlyphRow {
  const char* what;
  uint8_t code;        // CP437
  const char* utf8;    // bytes in a UTF-8 locale
  const char* c;       // in the C locale
  bool cLines;         // ... through the line-drawing set
  const char* latin1;  // in ISO-8859-1
  bool latin1Lines;
};

// clang-format off
const GlyphRow kGlyphs[] = {
    {"letter",            'A',  "A",            "A",    false, "A",    false},
    {"e acute",           0x82, "\xC3\xA9",     "e",    false, "\xE9", false},
    {"a umlaut",          0x84, "\xC3\xA4",     "a",    false, "\xE4", false},
    {"double horizontal", 0xCD, "\xE2\x95\x90", "q",    true,  "q",    true},
    {"double corner",     0xC9, "\xE2\x95\x94", "l",    true,  "l",    true},
    {"single vertical",   0xB3, "\xE2\x94\x82", "x",    true,  "x",    true},
    {"medium shade",      0xB1, "\xE2\x96\x92", "a",    true,  "a",    true},
    {"full block",        0xDB, "\xE2\x96\x88", "#",    false, "#",    false},
    {"right triangle",    0x10, "\xE2\x96\xBA", ">",    false, ">",    false},
    {"middle dot",        0xFA, "\xC2\xB7",     "~",    true,  "\xB7", false},
    {"pound",             0x9C, "\xC2\xA3",     "}",    true,  "\xA3", false},
    {"blank 255",         0xFF, " ",            " ",    false, " ",    false},
};
// clang-format on

TEST(TerminalCharset, GlyphsGoOutInTheLocalesCharacterSet) {
  const TerminalCharset utf8 = TerminalCharset::ForCodeset("UTF-8", kAcsc);
  const TerminalCharset c = TerminalCharset::ForCodeset(kCodesetC, kAcsc);
  const TerminalCharset latin1 = TerminalCharset::ForCodeset(kLatin1, kAcsc);
  EXPECT_TRUE(utf8.Utf8());
  EXPECT_FALSE(c.Utf8());
  for (const GlyphRow& row : kGlyphs) {
    EXPECT_EQ(utf8.Bytes(row.code), row.utf8) << row.what;
    EXPECT_FALSE(utf8.LineDrawing(row.code)) << row.what;
    EXPECT_EQ(c.Bytes(row.code), row.c) << row.what;
    EXPECT_EQ(c.LineDrawing(row.code), row.cLines) << row.what;
    EXPECT_EQ(latin1.Bytes(row.code), row.latin1) << row.what;
    EXPECT_EQ(latin1.LineDrawing(row.code), row.latin1Lines) << row.what;
  }
  // Without a line-drawing set the frames become ASCII look-alikes.
  const TerminalCharset plain = TerminalCharset::ForCodeset(kCodesetC, "");
  EXPECT_EQ(plain.Bytes(0xCD), "-");
  EXPECT_EQ(plain.Bytes(0xC9), "+");
  EXPECT_FALSE(plain.LineDrawing(0xCD));
}

TEST(TerminalCharset, Utf8TakesTheLineDrawingSetWhereAskedForTheGlyphsItShowsAlike) {
  struct Row {
    const char* what;
    uint8_t code;
    const char* bytes;
    bool lines;
  };
  // clang-format off
  const Row rows[] = {
      {"medium shade",      0xB1, "a",            true},
      {"single horizontal", 0xC4, "q",            true},
      {"single vertical",   0xB3, "x",            true},
      {"single corner",     0xDA, "l",            true},
      {"single cross",      0xC5, "n",            true},
      // The set has one kind of line and one shade: the others stay UTF-8.
      {"double horizontal", 0xCD, "\xE2\x95\x90", false},
      {"double corner",     0xC9, "\xE2\x95\x94", false},
      {"light shade",       0xB0, "\xE2\x96\x91", false},
      {"full block",        0xDB, "\xE2\x96\x88", false},
      {"letter",            'A',  "A",            false},
  };
  // clang-format on
  const TerminalCharset charset = TerminalCharset::ForCodeset("UTF-8", kAcsc, true);
  EXPECT_TRUE(charset.Utf8());
  EXPECT_TRUE(charset.UsesLineDrawing());
  for (const Row& row : rows) {
    EXPECT_EQ(charset.Bytes(row.code), row.bytes) << row.what;
    EXPECT_EQ(charset.LineDrawing(row.code), row.lines) << row.what;
  }
  // Not asked for, or no set: all UTF-8.
  EXPECT_FALSE(TerminalCharset::ForCodeset("UTF-8", kAcsc).UsesLineDrawing());
  EXPECT_FALSE(TerminalCharset::ForCodeset("UTF-8", "", true).UsesLineDrawing());
}

TEST(TerminalCharset, EveryGlyphIsOneCellAndNoByteTheCodesetLacks) {
  for (const char* codeset : {kCodesetC, kLatin1}) {
    const TerminalCharset charset = TerminalCharset::ForCodeset(codeset, kAcsc);
    for (int code = 0; code < 256; ++code) {
      const std::string& bytes = charset.Bytes(static_cast<uint8_t>(code));
      ASSERT_EQ(bytes.size(), 1u) << codeset << " " << code;
      auto byte = static_cast<unsigned char>(bytes[0]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << codeset << " " << code << ": a control byte";
      // ASCII has nothing above 127; ISO-8859-1 nothing printable in 128-159.
      if (codeset == kCodesetC) EXPECT_LT(byte, 0x80) << code;
      else EXPECT_TRUE(byte < 0x80 || byte >= 0xA0) << code;
    }
  }
}

TEST(TerminalCharset, TheRendererSwitchesToTheLineDrawingSetForFramesOnly) {
  TerminalProfile profile;
  profile.sequences.smacs = "\x1b(0";
  profile.sequences.rmacs = "\x1b(B";
  profile.charset = TerminalCharset::ForCodeset(kLatin1, kAcsc);
  TerminalRenderer renderer(profile);
  VideoMemory v(25);
  v.PutText(1, 1, "\xC9\xCD\xBB-\x82t\x82-\x10", 0x07);
  std::string out;
  renderer.Render(v, out);
  // The row as it goes out: corner and line in the line-drawing set, then back for the text.
  EXPECT_NE(out.find("\x1b(0lqk\x1b(B-\xE9t\xE9->"), std::string::npos) << out;
  for (unsigned char byte : out) EXPECT_TRUE(byte < 0x80 || byte >= 0xA0) << int(byte);
  // Handing the terminal back leaves the line-drawing set.
  EXPECT_NE(renderer.LeaveSequence(v).find("\x1b(B"), std::string::npos);
}

TEST(TerminalCharset, TypedCharactersAreReadInTheSameCharacterSet) {
  struct Case {
    const char* codeset;
    std::string bytes;
    std::vector<KeyWord> keys;
  };
  const Case cases[] = {
      {"UTF-8", "\xC3\xA9z", {KeyForChar(0x82), KeyForChar('z')}},
      {kLatin1, "\xE9\xE4z", {KeyForChar(0x82), KeyForChar(0x84), KeyForChar('z')}},
      // ASCII has no byte above 127: it is dropped, not misread.
      {kCodesetC, "\xE9z", {KeyForChar('z')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder({}, kEscDelayMs, TerminalCharset::ForCodeset(c.codeset, ""));
    DecodeResult r = decoder.Decode(c.bytes, 0);
    std::vector<KeyWord> keys;
    for (const HostInput& in : r.inputs) keys.push_back(in.key);
    EXPECT_EQ(keys, c.keys) << c.codeset;
    EXPECT_EQ(r.consumed, c.bytes.size()) << c.codeset;
  }
}

}  // namespace
}  // namespace zent::platform
