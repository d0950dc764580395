#include "platform/host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zent::platform {
namespace {

constexpr int64_t kFresh = 0;               // bytes just arrived
constexpr int64_t kLate = kEscDelayMs + 5;  // the Esc delay has passed

std::vector<KeyWord> Keys(const DecodeResult& r) {
  std::vector<KeyWord> out;
  for (const HostInput& in : r.inputs) {
    EXPECT_EQ(in.kind, HostInput::Kind::kKey);
    out.push_back(in.key);
  }
  return out;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<KeyWord> keys;
};

class DecodesKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodesKeys, CompleteSequenceGivesBiosWords) {
  const KeyCase& c = GetParam();
  KeyDecoder decoder;
  DecodeResult r = decoder.Decode(c.bytes, kFresh);
  EXPECT_EQ(Keys(r), c.keys) << c.name;
  EXPECT_EQ(r.consumed, c.bytes.size()) << c.name;
}

const std::string E = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Table, DecodesKeys,
    ::testing::Values(
        KeyCase{"plain letters and digits", "aZ5", {MakeKey(30, 'a'), MakeKey(44, 'Z'), MakeKey(6, '5')}},
        KeyCase{"enter tab backspace", "\r\t\x7f\x08", {keys::kEnter, keys::kTab, keys::kBackspace, keys::kBackspace}},
        KeyCase{"ctrl letters", "\x01\x03\x17\x1a", {MakeKey(30, 1), MakeKey(46, 3), MakeKey(17, 23), MakeKey(44, 26)}},
        KeyCase{"ctrl space", std::string(1, '\0'), {MakeKey(3, 0)}},
        KeyCase{"arrows normal mode",
                E + "[A" + E + "[B" + E + "[C" + E + "[D",
                {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
        KeyCase{"arrows application mode", E + "OA" + E + "OD", {keys::kUp, keys::kLeft}},
        KeyCase{"home end both forms",
                E + "[H" + E + "OF" + E + "[1~" + E + "[4~" + E + "[7~" + E + "[8~",
                {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
        KeyCase{"editing block",
                E + "[2~" + E + "[3~" + E + "[5~" + E + "[6~",
                {keys::kIns, keys::kDel, keys::kPgUp, keys::kPgDn}},
        KeyCase{
            "F1-F4 SS3", E + "OP" + E + "OQ" + E + "OR" + E + "OS", {keys::F(1), keys::F(2), keys::F(3), keys::F(4)}},
        KeyCase{"F5-F12 tilde",
                E + "[15~" + E + "[17~" + E + "[21~" + E + "[23~" + E + "[24~",
                {keys::F(5), keys::F(6), keys::F(10), MakeKey(133, 0), MakeKey(134, 0)}},
        KeyCase{"F1-F5 VT and Linux console", E + "[11~" + E + "[[A" + E + "[[E", {keys::F(1), keys::F(1), keys::F(5)}},
        KeyCase{"shift ctrl alt F keys",
                E + "[1;2P" + E + "[15;5~" + E + "[21;3~" + E + "[24;2~",
                {keys::ShiftF(1), keys::CtrlF(5), keys::AltF(10), MakeKey(136, 0)}},
        // Several modifiers: Alt wins over Ctrl, Ctrl over Shift, as a BIOS reports them.
        KeyCase{"ctrl and shift together",
                E + "[1;6P" + E + "[15;6~" + E + "[1;6D" + E + "[1;8P",
                {keys::CtrlF(1), keys::CtrlF(5), MakeKey(115, 0), keys::AltF(1)}},
        KeyCase{"rxvt shifted F3 and F10", E + "[25~" + E + "[34~", {keys::ShiftF(3), keys::ShiftF(10)}},
        KeyCase{"modified cursor keys",
                E + "[1;5D" + E + "[1;5C" + E + "[1;3A" + E + "[1;2B" + E + "[5;5~",
                {MakeKey(115, 0), MakeKey(116, 0), MakeKey(152, 0), keys::kDown, MakeKey(132, 0)}},
        KeyCase{"shift tab", E + "[Z", {keys::kShiftTab}},
        KeyCase{"alt letters and digits",
                E + "x" + E + "Q" + E + "1" + E + "0",
                {keys::Alt('X'), keys::Alt('Q'), MakeKey(120, 0), MakeKey(129, 0)}},
        KeyCase{"meta-prefixed arrow is alt arrow", E + E + "[A", {MakeKey(152, 0)}},
        KeyCase{"keypad application mode",
                E + "Ow" + E + "OM" + E + "Om",
                {MakeKey(71, '7'), keys::kEnter, MakeKey(74, '-')}},
        KeyCase{
            "UTF-8 to CP437", "\xc3\xa4\xc3\x9f\xe2\x94\x80", {MakeKey(0, 0x84), MakeKey(0, 0xE1), MakeKey(0, 0xC4)}},
        KeyCase{"UTF-8 without CP437 code is dropped", "\xe2\x82\xacx", {MakeKey(45, 'x')}},
        KeyCase{"unknown CSI and focus reports are dropped", E + "[200~" + E + "[I" + "q", {MakeKey(16, 'q')}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(KeyDecoder, LoneEscWaitsForTheDelayThenIsEsc) {
  KeyDecoder decoder;
  DecodeResult early = decoder.Decode(E, kFresh);
  EXPECT_TRUE(early.inputs.empty());
  EXPECT_EQ(early.consumed, 0u);
  DecodeResult late = decoder.Decode(E, kLate);
  EXPECT_EQ(Keys(late), std::vector<KeyWord>{keys::kEsc});
  EXPECT_EQ(late.consumed, 1u);
}

TEST(KeyDecoder, TheEscDelayEndsAtTwentyFiveMilliseconds) {
  // The last millisecond of waiting and the first of deciding, for a lone Esc
  // and for the start of a longer sequence.
  KeyDecoder decoder;
  for (const std::string& bytes : {E, E + "["}) {
    SCOPED_TRACE(bytes.size());
    DecodeResult waiting = decoder.Decode(bytes, 24);
    EXPECT_TRUE(waiting.inputs.empty());
    EXPECT_EQ(waiting.consumed, 0u);
    DecodeResult decided = decoder.Decode(bytes, 25);
    EXPECT_EQ(decided.inputs.size(), 1u);
    EXPECT_EQ(decided.consumed, bytes.size());
  }
}

TEST(KeyDecoder, UnfinishedSequencesWaitAndKeepWhatCameBefore) {
  KeyDecoder decoder;
  for (std::string tail : {E + "[", E + "[1;5", E + "O", E + "[<0;10", std::string("\xe2\x94")}) {
    std::string bytes = "a" + tail;
    DecodeResult r = decoder.Decode(bytes, kFresh);
    EXPECT_EQ(Keys(r), std::vector<KeyWord>{MakeKey(30, 'a')}) << tail;
    EXPECT_EQ(r.consumed, 1u) << tail;
    // The rest of the sequence arrives later and completes it.
  }
  DecodeResult whole = decoder.Decode(E + "[1;5A", kFresh);
  EXPECT_EQ(Keys(whole), std::vector<KeyWord>{MakeKey(141, 0)});
}

TEST(KeyDecoder, EscThenKeyAfterTheDelayIsAltKeyOrEscAndKey) {
  KeyDecoder decoder;
  // Esc [ and Esc O that never grew into sequences are Alt-[ and Alt-O.
  EXPECT_EQ(Keys(decoder.Decode(E + "[", kLate)), std::vector<KeyWord>{MakeKey(26, 0)});
  EXPECT_EQ(Keys(decoder.Decode(E + "O", kLate)), std::vector<KeyWord>{keys::Alt('O')});
  // Esc Esc: the first is the Esc key; the second waits and is Esc too.
  DecodeResult twice = decoder.Decode(E + E, kLate);
  EXPECT_EQ(Keys(twice), (std::vector<KeyWord>{keys::kEsc, keys::kEsc}));
  // Esc before a character that has no Alt form stays Esc followed by the key.
  EXPECT_EQ(Keys(decoder.Decode(E + "!", kFresh)), (std::vector<KeyWord>{keys::kEsc, MakeKey(2, '!')}));
}

TEST(KeyDecoder, TerminalKeyStringsComeFirst) {
  // A terminal whose F1 is ESC [ 11 ~ and whose Backspace sends ^H, plus an
  // odd entry that the built-in table would read as something else.
  KeyDecoder decoder({{"\x1b[11~", keys::F(1)}, {"\x08", keys::kBackspace}, {"\x1b[E", keys::kHome}});
  EXPECT_EQ(Keys(decoder.Decode(E + "[11~\x08" + E + "[E", kFresh)),
            (std::vector<KeyWord>{keys::F(1), keys::kBackspace, keys::kHome}));
  // A prefix of a terminal string waits for the rest.
  EXPECT_EQ(decoder.Decode(E + "[1", kFresh).consumed, 0u);
  // A string that starts with another byte than Esc (an 8-bit CSI) is found
  // among plain characters, and its first byte alone waits for the rest.
  const std::string csi = "\x9b";
  KeyDecoder eightBitCsi({{csi + "A", keys::kUp}});
  EXPECT_EQ(Keys(eightBitCsi.Decode("x" + csi + "Ax", kFresh)),
            (std::vector<KeyWord>{MakeKey(45, 'x'), keys::kUp, MakeKey(45, 'x')}));
  EXPECT_EQ(eightBitCsi.Decode("x" + csi, kFresh).consumed, 1u);
}

struct MouseCase {
  std::string bytes;
  MouseAction action;
  MouseButton button;
  int column, row;
};

TEST(KeyDecoder, SgrMouseReportsPressDragReleaseAndWheel) {
  KeyDecoder decoder;
  const std::vector<MouseCase> cases = {
      {E + "[<0;12;5M", MouseAction::kPress, MouseButton::kLeft, 12, 5},
      {E + "[<32;13;5M", MouseAction::kMotion, MouseButton::kLeft, 13, 5},
      {E + "[<0;14;6m", MouseAction::kRelease, MouseButton::kLeft, 14, 6},
      {E + "[<2;80;25M", MouseAction::kPress, MouseButton::kRight, 80, 25},
      {E + "[<2;80;25m", MouseAction::kRelease, MouseButton::kRight, 80, 25},
      {E + "[<1;1;1M", MouseAction::kPress, MouseButton::kMiddle, 1, 1},
      {E + "[<35;40;10M", MouseAction::kMotion, MouseButton::kNone, 40, 10},
      {E + "[<16;3;4M", MouseAction::kPress, MouseButton::kLeft, 3, 4},     // with Ctrl held
      {E + "[<64;7;8M", MouseAction::kPress, MouseButton::kWheelUp, 7, 8},  // one notch each
      {E + "[<65;7;9M", MouseAction::kPress, MouseButton::kWheelDown, 7, 9},
      {E + "[<81;2;3M", MouseAction::kPress, MouseButton::kWheelDown, 2, 3},  // with Ctrl held
  };
  std::string all;
  for (const MouseCase& c : cases) all += c.bytes;
  // A sideways wheel and a wheel "release" are dropped; the key after them still comes.
  all += E + "[<66;5;5M" + E + "[<64;5;5m" + "z";
  DecodeResult r = decoder.Decode(all, kFresh);
  ASSERT_EQ(r.inputs.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const HostInput& in = r.inputs[i];
    ASSERT_EQ(in.kind, HostInput::Kind::kMouse) << i;
    EXPECT_EQ(in.mouse.action, cases[i].action) << i;
    EXPECT_EQ(in.mouse.button, cases[i].button) << i;
    EXPECT_EQ(in.mouse.column, cases[i].column) << i;
    EXPECT_EQ(in.mouse.row, cases[i].row) << i;
  }
  EXPECT_EQ(r.inputs.back().key, MakeKey(44, 'z'));
  EXPECT_EQ(r.consumed, all.size());
}

TEST(KeyDecoder, AltKeyWords) {
  EXPECT_EQ(AltKeyFor(keys::F(3)), keys::AltF(3));
  EXPECT_EQ(AltKeyFor(keys::kDel), MakeKey(163, 0));
  EXPECT_EQ(AltKeyFor(KeyForChar('=')), MakeKey(131, 0));
  EXPECT_EQ(AltKeyFor(keys::kEnter), MakeKey(28, 0));
  EXPECT_EQ(AltKeyFor(KeyForChar('?')), 0);
}

}  // namespace
}  // namespace zent::platform
