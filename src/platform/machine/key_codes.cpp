/*
 * Turns characters into BIOS key words by finding the key that types them on a US PC keyboard.
 * Both characters of a key share its scan code, so '-' and '_' differ only in the low byte.
 * Letters, digits and control characters get their scan codes by table or arithmetic, the
 * punctuation from a switch.
 */
#include "platform/machine/key_codes.h"

#include <cctype>

namespace zent::platform {
namespace {
// Scan codes of A..Z on the PC keyboard.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

uint8_t LetterScanCode(char upperLetter) {
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(upperLetter)));
  if (c < 'A' || c > 'Z') return 0;
  return kLetterScan[c - 'A'];
}

uint8_t DigitScanCode(char digit) {
  // The digit row runs 1 to 9 and then 0, so '7' gives 2 + 6 = 8 while '0' gives 11.
  if (digit < '0' || digit > '9') return 0;
  return digit == '0' ? 11 : static_cast<uint8_t>(2 + (digit - '1'));
}

KeyWord KeyForChar(uint8_t ch) {
  // Enter, Backspace and Tab must be tested before the range 1 to 26 below, which would otherwise
  // report them as Ctrl-M, Ctrl-H and Ctrl-I.
  if (ch == 13) return keys::kEnter;
  if (ch == 27) return keys::kEsc;
  if (ch == 8) return keys::kBackspace;
  if (ch == 9) return keys::kTab;
  if (ch == ' ') return keys::kSpace;
  // Character 3 takes the scan code of C, 46, and becomes 0x2E03.
  if (ch >= 1 && ch <= 26) return MakeKey(kLetterScan[ch - 1], ch);
  if (std::isalpha(ch)) return MakeKey(LetterScanCode(static_cast<char>(ch)), ch);
  if (std::isdigit(ch)) return MakeKey(DigitScanCode(static_cast<char>(ch)), ch);
  switch (ch) {
    case '-':
    case '_': return MakeKey(12, ch);
    case '=':
    case '+': return MakeKey(13, ch);
    case '[':
    case '{': return MakeKey(26, ch);
    case ']':
    case '}': return MakeKey(27, ch);
    case ';':
    case ':': return MakeKey(39, ch);
    case '\'':
    case '"': return MakeKey(40, ch);
    case '`':
    case '~': return MakeKey(41, ch);
    case '\\':
    case '|': return MakeKey(43, ch);
    case ',':
    case '<': return MakeKey(51, ch);
    case '.':
    case '>': return MakeKey(52, ch);
    case '/':
    case '?': return MakeKey(53, ch);
    case '!': return MakeKey(2, ch);
    case '@': return MakeKey(3, ch);
    case '#': return MakeKey(4, ch);
    case '$': return MakeKey(5, ch);
    case '%': return MakeKey(6, ch);
    case '^': return MakeKey(7, ch);
    case '&': return MakeKey(8, ch);
    case '*': return MakeKey(9, ch);
    case '(': return MakeKey(10, ch);
    case ')': return MakeKey(11, ch);
    default: return MakeKey(0, ch);
  }
}

namespace keys {
KeyWord Ctrl(char letter) {
  // Expects a letter of either case. Ctrl('m') has character 13 with scan code 50, so it is not
  // equal to kEnter, whose scan code is 28.
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return MakeKey(LetterScanCode(c), static_cast<uint8_t>(c - 'A' + 1));
}
KeyWord Alt(char letter) { return MakeKey(LetterScanCode(letter), 0); }
}  // namespace keys

}  // namespace zent::platform
