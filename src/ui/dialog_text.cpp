/*
 * Turns message text into options, lines and coloured cells. TakeDialogOptions strips the option
 * words, SplitDialogLines cuts text at semicolons, VisibleWidth measures a line without its colour
 * codes, and WriteDialogLine paints it. DialogLiteral masks outside text before it is put into a
 * message.
 */
#include "ui/dialog_text.h"

#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "toolkit/colors.h"

namespace zent::ui {

namespace {

constexpr std::string_view kCenterWord = "centertext";
constexpr std::string_view kTimeoutWord = "timeout=";
constexpr size_t kTimeoutDigits = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DialogOptions TakeDialogOptions(std::string_view text) {
  DialogOptions options;
  // Cut first, so an option word past character 255 is not seen.
  options.text = std::string(text.substr(0, std::min(text.size(), kDialogTextCapacity)));
  std::string lower = runtime::LowerCase(options.text);

  size_t at = lower.find(kCenterWord);
  if (at != std::string::npos) {
    options.centerText = true;
    options.text.erase(at, kCenterWord.size());
    // Erased from both strings so that offsets found in the lower-case copy still fit the text.
    lower.erase(at, kCenterWord.size());
  }

  at = lower.find(kTimeoutWord);
  if (at != std::string::npos) {
    size_t first = at + kTimeoutWord.size();
    size_t end = first;
    while (end < lower.size() && IsDigit(lower[end])) ++end;
    // At most six digits count, which keeps stoul in range: "timeout=1234567" gives 123456 and
    // leaves "7" in the text.
    size_t digits = std::min(end - first, kTimeoutDigits);
    if (digits > 0) {
      options.timeout = true;
      options.timeoutSeconds = static_cast<uint32_t>(std::stoul(lower.substr(first, digits)));
      options.text.erase(at, kTimeoutWord.size() + digits);
    }
  }
  return options;
}

std::string DialogLiteral(std::string_view text) {
  std::string literal(text);
  for (char& c : literal)
    if (c == ';' || static_cast<uint8_t>(c) <= 5) c = '?';
  std::string lower = runtime::LowerCase(literal);
  // Only the "=" changes, so "timeout=30" reads "timeout?30"; the search runs on the unchanged
  // lower-case copy and goes on past each hit.
  for (size_t at = lower.find(kTimeoutWord); at != std::string::npos; at = lower.find(kTimeoutWord, at + 1))
    literal[at + kTimeoutWord.size() - 1] = '?';
  return literal;
}

std::vector<std::string> SplitDialogLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    // Empty lines are kept: "a;" gives "a" and an empty line, and an empty text gives one empty
    // line.
    size_t end = text.find(';', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    lines.emplace_back(line.substr(0, std::min(line.size(), kDialogLineCapacity)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

int VisibleWidth(std::string_view line) {
  int width = 0;
  for (unsigned char c : line)
    if (c > 5) ++width;
  return width;
}

void WriteDialogLine(int row, int column, std::string_view line, uint8_t attr) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  if (line.find('\0') == std::string_view::npos) {
    for (unsigned char c : line) video.Put(row, column++, {c, attr});
    return;
  }
  // Each code 1-5 pushes the colours before changing them; code 0 pops them all.
  std::vector<uint8_t> pushed;
  for (unsigned char c : line) {
    if (c > 5) {
      video.Put(row, column++, {c, attr});
      continue;
    }
    if (c == 0) {
      // The front entry is the colour before the first code since the last 0: from 70h, code 1
      // gives 78h, code 4 then F8h, and code 0 returns to 70h.
      if (!pushed.empty()) attr = pushed.front();
      pushed.clear();
      continue;
    }
    pushed.push_back(attr);
    switch (c) {
      case 1: attr |= 0x08; break;
      case 2: attr &= static_cast<uint8_t>(~0x08); break;
      case 3: attr = toolkit::FieldHighlightColor(); break;
      case 4: attr |= 0x80; break;
      case 5: {
        // Swaps the two colours, keeping blink but losing intensity: 1Fh becomes 71h.
        uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
        attr = static_cast<uint8_t>((attr & 0x80) | ((fg & 0x07) << 4) | bg);
        break;
      }
    }
  }
}

}  // namespace zent::ui
