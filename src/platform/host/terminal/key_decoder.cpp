/*
 * Decodes the bytes a terminal sends into key and mouse inputs. Decode works from the front of the
 * buffer: it tries the terminal's own sequences first, then ParseOne, which hands escape sequences
 * and plain characters to their parsers. Each parser returns a Step saying how many bytes it took
 * and whether they gave an input, or that more bytes are needed. Decode keeps no state between
 * calls, so the caller must hold the bytes beyond `consumed` and pass them again with later ones,
 * or once the Esc delay has run out.
 */
#include "platform/host/terminal/key_decoder.h"

#include <array>

#include "platform/machine/cp437.h"

namespace zent::platform {
namespace {

constexpr char kEscByte = 0x1B;

// Keys without a character, with the scan codes a PC BIOS gives them alone
// and with Shift, Ctrl or Alt held.
struct ScanSet {
  uint8_t plain, shift, ctrl, alt;
};
// clang-format off
enum Special : int {
  // The values index kScans, so both must keep the same order; F1 to F12 are reached by adding to
  // kF1.
  kF1 = 0,  // kF1 .. kF1 + 11 are F1-F12
  kHome = 12, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel, kSpecialCount
};
constexpr std::array<ScanSet, kSpecialCount> kScans = {{
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151},  // Home
    {72, 72, 141, 152},  // Up
    {73, 73, 132, 153},  // PgUp
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {79, 79, 117, 159},  // End
    {80, 80, 145, 160},  // Down
    {81, 81, 118, 161},  // PgDn
    {82, 82, 146, 162},  // Ins
    {83, 83, 147, 163},  // Del
}};
// clang-format on

// An xterm modifier parameter is 1 + (1 Shift | 2 Alt | 4 Ctrl | 8 Meta).
KeyWord SpecialKey(int special, int modifier) {
  const ScanSet& s = kScans[static_cast<size_t>(special)];
  // Modifier 0 or 1 means no modifier held; 5 gives bits 4, which is Ctrl.
  int bits = modifier > 1 ? modifier - 1 : 0;
  // A key has a single code, so with several modifiers Alt or Meta wins over Ctrl, and Ctrl over
  // Shift: Ctrl-Shift-F1 (modifier 6, bits 5) gives 94.
  uint8_t code = (bits & (2 | 8)) ? s.alt : (bits & 4) ? s.ctrl : (bits & 1) ? s.shift : s.plain;
  return MakeKey(code, 0);
}

HostInput KeyInput(KeyWord key) {
  HostInput in;
  in.kind = HostInput::Kind::kKey;
  in.key = key;
  return in;
}

// One decoding step at the start of the remaining bytes.
struct Step {
  bool needMore = false;  // an unfinished sequence: wait for more bytes
  // At least 1 whenever needMore is false: Decode advances by it and would otherwise loop for
  // ever.
  size_t length = 0;      // bytes taken
  bool hasInput = false;  // false: bytes dropped (unknown or unused report)
  HostInput input;
};

Step NeedMore() { return Step{true, 0, false, {}}; }
Step Drop(size_t length) { return Step{false, length, false, {}}; }
Step Key(size_t length, KeyWord key) { return Step{false, length, true, KeyInput(key)}; }

// An empty field counts as 0, so ";5" gives {0, 5} and "" gives {0}. The result always holds at
// least one value, which lets callers use p[0] and p.back() unchecked.
std::vector<int> Params(std::string_view text) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      // The cap keeps a long run of digits from overflowing int.
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';' || c == ':') {
      values.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  values.push_back(any ? value : 0);
  return values;
}

// A parameter of 0 is treated like a missing one, so both take the fallback.
int ParamOr(const std::vector<int>& p, size_t i, int fallback) { return i < p.size() && p[i] != 0 ? p[i] : fallback; }

// The cursor-block and F1-F4 finals that CSI and SS3 share.
int SpecialForFinal(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    default: return -1;
  }
}

// CSI n ~ as xterm, VT220, rxvt and the Linux console number their keys.
int SpecialForTilde(int n, int& modifier) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbering skips 16, hence the second base: 17 gives index 5 (F6) and 21 gives index 9
    // (F10).
    case 21: return kF1 + 5 + (n - 17);
    case 23: return kF1 + 10;
    case 24: return kF1 + 11;
    default: break;
  }
  // rxvt and the Linux console send Shift-F3..F10 as F13..F20.
  static constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (kShifted[i] == n) {
      // Shift is added only when the sequence named no modifier of its own. For 25, i is 0 and the
      // key is F3; for 34, i is 7 and the key is F10. The caller reads modifier again after the
      // call.
      if (modifier <= 1) modifier = 2;
      return kF1 + 2 + i;
    }
  }
  return -1;
}

// The parameters are button bits, column and row. In the first, the low two bits are the button,
// 32 marks motion and 64 the wheel; the remaining bits are ignored. "0;12;5" with final 'M' is a
// left press at column 12, row 5.
Step MouseReport(std::vector<int> p, char final, size_t length) {
  if (p.size() < 3) return Drop(length);
  int b = p[0];
  HostInput in;
  in.kind = HostInput::Kind::kMouse;
  if (b & 64) {
    // The wheel: one press per notch up (64) or down (65); sideways and
    // motion reports are dropped.
    if (final != 'M' || (b & 32) || (b & 3) > 1) return Drop(length);
    in.mouse.action = MouseAction::kPress;
    in.mouse.button = (b & 3) == 0 ? MouseButton::kWheelUp : MouseButton::kWheelDown;
    in.mouse.column = p[1] < 1 ? 1 : p[1];
    in.mouse.row = p[2] < 1 ? 1 : p[2];
    return Step{false, length, true, in};
  }
  int button = b & 3;
  in.mouse.button = button == 0   ? MouseButton::kLeft
                    : button == 1 ? MouseButton::kMiddle
                    : button == 2 ? MouseButton::kRight
                                  : MouseButton::kNone;
  // Tested before the motion bit, so a report ending in 'm' is a release whatever its bits say.
  if (final == 'm') {
    in.mouse.action = MouseAction::kRelease;
  } else if (b & 32) {
    in.mouse.action = MouseAction::kMotion;
  } else {
    // A press must name a button, while motion with none held (35) is kept and reported with
    // kNone.
    if (button == 3) return Drop(length);
    in.mouse.action = MouseAction::kPress;
  }
  in.mouse.column = p[1] < 1 ? 1 : p[1];
  in.mouse.row = p[2] < 1 ? 1 : p[2];
  return Step{false, length, true, in};
}

Step ParseCsi(std::string_view rest, bool timedOut) {
  size_t n = rest.size();
  // ESC [ alone may be Alt-[ or the start of a sequence; only the delay tells them apart.
  if (n == 2) return timedOut ? Key(2, AltKeyFor(KeyForChar('['))) : NeedMore();
  if (rest[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (n == 3) return timedOut ? Key(2, AltKeyFor(KeyForChar('['))) : NeedMore();
    char c = rest[3];
    if (c >= 'A' && c <= 'E') return Key(4, SpecialKey(kF1 + (c - 'A'), 1));
    // The fourth byte is left in place and decoded by itself in the next step.
    return Drop(3);
  }
  size_t i = 2;
  char marker = 0;
  if (rest[i] == '<' || rest[i] == '=' || rest[i] == '>' || rest[i] == '?') marker = rest[i++];
  size_t paramStart = i;
  while (i < n && rest[i] >= 0x30 && rest[i] <= 0x3F) ++i;
  size_t paramEnd = i;
  while (i < n && rest[i] >= 0x20 && rest[i] <= 0x2F) ++i;
  // After the delay the whole fragment is dropped, so its digits do not turn up as typed text.
  if (i == n) return timedOut ? Drop(n) : NeedMore();
  char final = rest[i];
  // The offending byte is not taken: if a new ESC cuts a sequence short, that ESC starts the next
  // step.
  if (final < 0x40 || final > 0x7E) return Drop(i);  // broken off: drop what came
  size_t length = i + 1;
  std::vector<int> p = Params(rest.substr(paramStart, paramEnd - paramStart));
  if (marker == '<' && (final == 'M' || final == 'm')) return MouseReport(p, final, length);
  // Private markers, and intermediate bytes (paramEnd != i), belong to reports that are not keys
  // here. They are taken whole so that none of their bytes leak out as characters.
  if (marker != 0 || paramEnd != i) return Drop(length);
  if (final == '~') {
    int modifier = ParamOr(p, 1, 1);
    // May raise modifier, so it has to run before SpecialKey. For "3;5" and '~' the key is Del
    // with Ctrl, code 147.
    int special = SpecialForTilde(p[0], modifier);
    return special < 0 ? Drop(length) : Key(length, SpecialKey(special, modifier));
  }
  if (final == 'Z') return Key(length, keys::kShiftTab);
  int special = SpecialForFinal(final);
  if (special < 0) return Drop(length);
  return Key(length, SpecialKey(special, ParamOr(p, 1, 1)));
}

// SS3 keys: cursor and F1-F4 in application mode, and the keypad.
Step ParseSs3(std::string_view rest, bool timedOut) {
  size_t n = rest.size();
  if (n == 2) return timedOut ? Key(2, AltKeyFor(KeyForChar('O'))) : NeedMore();
  size_t i = 2;
  while (i < n && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == ';')) ++i;
  if (i == n) return timedOut ? Drop(n) : NeedMore();
  char final = rest[i];
  size_t length = i + 1;
  std::vector<int> p = Params(rest.substr(2, i - 2));
  int special = SpecialForFinal(final);
  // The modifier is the last number, so ESC O 5 P and ESC O 1;5 P are both Ctrl-F1; without a
  // number, p holds a single 0 and the key is plain.
  if (special >= 0) return Key(length, SpecialKey(special, p.back() == 0 ? 1 : p.back()));
  // The keypad in application mode, as the BIOS reports it with Num Lock on.
  static constexpr struct {
    char final;
    KeyWord key;
  } kKeypad[] = {
      {'p', MakeKey(82, '0')}, {'q', MakeKey(79, '1')}, {'r', MakeKey(80, '2')}, {'s', MakeKey(81, '3')},
      {'t', MakeKey(75, '4')}, {'u', MakeKey(76, '5')}, {'v', MakeKey(77, '6')}, {'w', MakeKey(71, '7')},
      {'x', MakeKey(72, '8')}, {'y', MakeKey(73, '9')}, {'n', MakeKey(83, '.')}, {'m', MakeKey(74, '-')},
      {'k', MakeKey(78, '+')}, {'j', MakeKey(55, '*')}, {'o', MakeKey(53, '/')}, {'M', keys::kEnter},
      {'X', MakeKey(13, '=')},
  };
  for (const auto& k : kKeypad)
    if (k.final == final) return Key(length, k.key);
  if (final < 0x40 || final > 0x7E) return Drop(i);
  return Drop(length);
}

// `eightBit`: the CP437 codes of an 8-bit character set's bytes; null for UTF-8.
Step ParseCharacter(std::string_view rest, bool timedOut, const int16_t* eightBit) {
  unsigned char c = static_cast<unsigned char>(rest[0]);
  switch (c) {
    case 0x00: return Key(1, MakeKey(3, 0));      // Ctrl-2 / Ctrl-Space
    case 0x7F: return Key(1, keys::kBackspace);   // what most terminals send for Backspace
    case 0x1C: return Key(1, MakeKey(43, 0x1C));  // Ctrl-Backslash
    case 0x1D: return Key(1, MakeKey(27, 0x1D));  // Ctrl-]
    case 0x1E: return Key(1, MakeKey(7, 0x1E));   // Ctrl-6
    case 0x1F: return Key(1, MakeKey(12, 0x1F));  // Ctrl-Minus
    default: break;
  }
  if (c < 0x80) return Key(1, KeyForChar(c));
  if (eightBit != nullptr) return eightBit[c] < 0 ? Drop(1) : Key(1, KeyForChar(static_cast<uint8_t>(eightBit[c])));
  // C0 and C1 are left out because they could only start overlong forms. Bytes from F8 up fall
  // into the 3-byte case here and are rejected on the next line.
  size_t length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (length == 0 || c >= 0xF8) return Drop(1);  // not a UTF-8 lead byte
  if (rest.size() < length) {
    // Checks the bytes already here, so a broken character is dropped at once instead of waiting
    // for the delay. The byte that breaks it is kept for the next step.
    for (size_t k = 1; k < rest.size(); ++k)
      if ((static_cast<unsigned char>(rest[k]) & 0xC0) != 0x80) return Drop(k);
    return timedOut ? Drop(rest.size()) : NeedMore();
  }
  // Strips the length bits from the lead byte. For C3 A9 this leaves 3, and the loop makes (3 <<
  // 6) | 0x29 = 0xE9, an e with an acute accent.
  char32_t cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < length; ++k) {
    unsigned char b = static_cast<unsigned char>(rest[k]);
    if ((b & 0xC0) != 0x80) return Drop(k);
    cp = (cp << 6) | (b & 0x3F);
  }
  // A multi-byte form below A0 is a C1 control or an overlong encoding, and neither is a key.
  if (cp < 0xA0) return Drop(length);
  int code = UnicodeToCp437(cp);
  if (code < 0) return Drop(length);
  return Key(length, KeyForChar(static_cast<uint8_t>(code)));
}

Step ParseOne(std::string_view rest, bool timedOut, const int16_t* eightBit);

Step ParseEscape(std::string_view rest, bool timedOut, const int16_t* eightBit) {
  size_t n = rest.size();
  if (n == 1) return timedOut ? Key(1, keys::kEsc) : NeedMore();
  char next = rest[1];
  if (next == '[') return ParseCsi(rest, timedOut);
  if (next == 'O') return ParseSs3(rest, timedOut);
  if (next == kEscByte) {
    // ESC before a sequence: the key with Alt (terminals that send Meta as ESC).
    if (n == 2) return timedOut ? Key(1, keys::kEsc) : NeedMore();
    // Two Escs with no sequence after them: the first is the Esc key, and the second is looked at
    // again in the next step.
    if (rest[2] != '[' && rest[2] != 'O') return Key(1, keys::kEsc);
    // Goes only one level deep, since the byte after this ESC is known to be '[' or 'O'.
    Step inner = ParseEscape(rest.substr(1), timedOut, eightBit);
    if (inner.needMore) return inner;
    // When what follows is a mouse report or gives no key, only the first ESC is taken; the rest
    // is then decoded without it.
    if (!inner.hasInput || inner.input.kind != HostInput::Kind::kKey) return Key(1, keys::kEsc);
    KeyWord alt = AltKeyFor(inner.input.key);
    // The outer ESC is counted too: ESC ESC [ A takes 4 bytes and gives Alt-Up, code 152.
    return alt == 0 ? Key(1, keys::kEsc) : Key(1 + inner.length, alt);
  }
  Step inner = ParseCharacter(rest.substr(1), timedOut, eightBit);
  if (inner.needMore) return inner;
  KeyWord alt = inner.hasInput ? AltKeyFor(inner.input.key) : 0;
  // A character with no Alt form gives the Esc key alone, and the character follows as a key of
  // its own in the next step.
  return alt == 0 ? Key(1, keys::kEsc) : Key(1 + inner.length, alt);
}

Step ParseOne(std::string_view rest, bool timedOut, const int16_t* eightBit) {
  if (rest[0] == kEscByte) return ParseEscape(rest, timedOut, eightBit);
  return ParseCharacter(rest, timedOut, eightBit);
}

}  // namespace

// Returns 0 when the key has no Alt form; ParseEscape then falls back to a separate Esc.
KeyWord AltKeyFor(KeyWord plain) {
  uint8_t ch = KeyChar(plain);
  uint8_t scanCode = KeyScan(plain);
  if (ch == 0) {
    // A key without a character is known by its unmodified scan code, so codes that stand only for
    // a shifted or Ctrl key find no row and give 0.
    for (const ScanSet& s : kScans)
      if (s.plain == scanCode) return MakeKey(s.alt, 0);
    return 0;
  }
  // These tests must come before the range 1 to 26 below, where Enter's character 13 would pass
  // for Ctrl-M.
  if (plain == keys::kEnter) return MakeKey(28, 0);
  if (plain == keys::kEsc) return MakeKey(1, 0);
  if (plain == keys::kBackspace) return MakeKey(14, 0);
  if (plain == keys::kTab) return MakeKey(165, 0);
  if (ch == ' ') return MakeKey(57, ' ');
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= 1 && ch <= 26)) {
    // Ctrl characters count from 1, so 3 becomes 'C' and Ctrl-C with Alt gives the same code as
    // Alt-C.
    char letter = static_cast<char>(ch <= 26 ? 'A' + ch - 1 : ch);
    return MakeKey(LetterScanCode(letter), 0);
  }
  // The codes run on without a gap: '1' to '9' are 120 to 128, then '0', '-' and '=' follow as
  // 129, 130 and 131.
  if (ch >= '1' && ch <= '9') return MakeKey(static_cast<uint8_t>(120 + (ch - '1')), 0);
  if (ch == '0') return MakeKey(129, 0);
  if (ch == '-') return MakeKey(130, 0);
  if (ch == '=') return MakeKey(131, 0);
  for (char c : std::string_view("[];'`\\,./"))
    if (ch == static_cast<uint8_t>(c)) return MakeKey(scanCode, 0);
  return 0;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> terminalSequences, int64_t escDelayMs, const TerminalCharset& charset)
    : escDelayMs_(escDelayMs) {
  // The table is filled only for 8-bit character sets; Decode takes an empty table to mean UTF-8.
  if (!charset.Utf8())
    for (int byte = 0; byte < 256; ++byte)
      eightBit_.push_back(static_cast<int16_t>(charset.InputCode(static_cast<uint8_t>(byte))));
  for (auto& s : terminalSequences) {
    // A lone Esc is never a key string of its own here: it starts sequences.
    if (s.bytes.empty() || s.bytes == std::string(1, kEscByte) || s.key == 0) continue;
    // Lets Decode skip the search for bytes that begin no sequence. It has to precede the move,
    // which gives up the string.
    startsSequence_[static_cast<uint8_t>(s.bytes.front())] = true;
    terminalSequences_.push_back(std::move(s));
  }
}

DecodeResult KeyDecoder::Decode(std::string_view bytes, int64_t msSinceLastByte) const {
  DecodeResult result;
  // One answer for the whole buffer. Once it is true no parser asks for more bytes, so the call
  // consumes everything it was given.
  bool timedOut = msSinceLastByte >= escDelayMs_;
  size_t i = 0;
  while (i < bytes.size()) {
    std::string_view rest = bytes.substr(i);
    const KeySequence* best = nullptr;
    bool longerPossible = false;
    if (startsSequence_[static_cast<uint8_t>(rest.front())])
      for (const KeySequence& s : terminalSequences_) {
        if (rest.starts_with(s.bytes)) {
          // The longest match wins, so a sequence that is the beginning of another does not hide
          // it when both have arrived in full.
          if (best == nullptr || s.bytes.size() > best->bytes.size()) best = &s;
        } else if (s.bytes.size() > rest.size() && std::string_view(s.bytes).starts_with(rest)) {
          longerPossible = true;
        }
      }
    // A complete match is taken at once, even if a longer sequence could still be on its way.
    if (best != nullptr) {
      result.inputs.push_back(KeyInput(best->key));
      i += best->bytes.size();
      continue;
    }
    // Waits while the bytes may still grow into a known sequence; after the delay the general
    // parser takes them as they are.
    if (longerPossible && !timedOut) break;
    Step step = ParseOne(rest, timedOut, eightBit_.empty() ? nullptr : eightBit_.data());
    if (step.needMore) break;
    if (step.hasInput) result.inputs.push_back(step.input);
    i += step.length;
  }
  result.consumed = i;
  return result;
}

}  // namespace zent::platform
