// BIOS key words: scan code * 256 + character code, as a PC BIOS reports keys.
#pragma once
#include <cstdint>

namespace zent::platform {

using KeyWord = uint16_t;

constexpr KeyWord MakeKey(uint8_t scan, uint8_t ch) { return static_cast<KeyWord>((scan << 8) | ch); }
constexpr uint8_t KeyChar(KeyWord k) { return static_cast<uint8_t>(k & 0xFF); }
constexpr uint8_t KeyScan(KeyWord k) { return static_cast<uint8_t>(k >> 8); }

namespace scan {
constexpr uint8_t kEsc = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSpace = 57;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68,
                  kF11 = 133, kF12 = 134;
constexpr uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
                  kIns = 82, kDel = 83;
}  // namespace scan

// Scan code of a letter key (A-Z) and of a digit key (0-9) on the PC keyboard.
uint8_t LetterScanCode(char upperLetter);
uint8_t DigitScanCode(char digit);

// The key word of an ordinary typed CP437 character (letters and digits carry
// their key's scan code, others the scan code of a plausible key or 0).
KeyWord KeyForChar(uint8_t ch);

namespace keys {
constexpr KeyWord kEnter = MakeKey(scan::kEnter, 13);
constexpr KeyWord kEsc = MakeKey(scan::kEsc, 27);
constexpr KeyWord kBackspace = MakeKey(scan::kBackspace, 8);
constexpr KeyWord kTab = MakeKey(scan::kTab, 9);
constexpr KeyWord kShiftTab = MakeKey(scan::kTab, 0);
constexpr KeyWord kSpace = MakeKey(scan::kSpace, ' ');
constexpr KeyWord kUp = MakeKey(scan::kUp, 0);
constexpr KeyWord kDown = MakeKey(scan::kDown, 0);
constexpr KeyWord kLeft = MakeKey(scan::kLeft, 0);
constexpr KeyWord kRight = MakeKey(scan::kRight, 0);
constexpr KeyWord kHome = MakeKey(scan::kHome, 0);
constexpr KeyWord kEnd = MakeKey(scan::kEnd, 0);
constexpr KeyWord kPgUp = MakeKey(scan::kPgUp, 0);
constexpr KeyWord kPgDn = MakeKey(scan::kPgDn, 0);
constexpr KeyWord kIns = MakeKey(scan::kIns, 0);
constexpr KeyWord kDel = MakeKey(scan::kDel, 0);
// F1..F12 (n = 1..12).
constexpr KeyWord F(int n) {
  return MakeKey(static_cast<uint8_t>(n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11), 0);
}
constexpr KeyWord ShiftF(int n) { return MakeKey(static_cast<uint8_t>(scan::kShiftF1 + n - 1), 0); }
constexpr KeyWord CtrlF(int n) { return MakeKey(static_cast<uint8_t>(scan::kCtrlF1 + n - 1), 0); }
constexpr KeyWord AltF(int n) { return MakeKey(static_cast<uint8_t>(scan::kAltF1 + n - 1), 0); }
// Ctrl-letter: the letter's scan code with the control character.
KeyWord Ctrl(char letter);
// Alt-letter: character 0 with the letter's scan code.
KeyWord Alt(char letter);
}  // namespace keys

// Keyboard flags byte (0040:0017).
namespace kbflag {
constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08, kScrollLock = 0x10, kNumLock = 0x20,
                  kCapsLock = 0x40, kInsert = 0x80;
}

}  // namespace zent::platform
