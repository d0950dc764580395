// The text language of message boxes: option words, lines, visible widths and
// lines with colour codes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zent::ui {

constexpr size_t kDialogTextCapacity = 255;
constexpr size_t kDialogLineCapacity = 76;

struct DialogOptions {
  std::string text;  // the message with the option words taken out
  bool centerText = false;
  bool timeout = false;
  uint32_t timeoutSeconds = 0;
};

// Finds "centertext" and "timeout=" with its digits anywhere, in any case, and
// deletes them from the text; "timeout=" without a digit after it stays.
DialogOptions TakeDialogOptions(std::string_view text);

// A text (a file's host name) to stand in a dialog text as it reads: the
// characters the text language would act on ("；" line breaks, the colour
// codes 0-5, the "=" of a "timeout=" word) shown as "?".
std::string DialogLiteral(std::string_view text);

// The lines between ";" separators, each cut at 76 characters.
std::vector<std::string> SplitDialogLines(std::string_view text);

// Characters with codes above 5 (0-5 are colour codes).
int VisibleWidth(std::string_view line);

// Writes a line at (row, column) starting in `attr`; in a line that contains
// code 0 the codes 0-5 change the colours instead of showing.
void WriteDialogLine(int row, int column, std::string_view line, uint8_t attr);

}  // namespace zent::ui
