#include "ui/dialog_buttons.h"

#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"

namespace zent::ui {

namespace {

constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kLowerHalfBlock = 220;

std::vector<std::string> SplitWords(std::string_view source) {
  std::vector<std::string> words;
  std::string word;
  for (char c : source) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

ButtonRow BuildButtonRow(std::string_view source, uint8_t padding, bool color) {
  ButtonRow row;
  row.color = color;
  std::string pad(padding, ' ');
  for (const std::string& label : SplitWords(source)) {
    if (row.buttons.size() == kMaxButtons) break;
    std::string piece = pad + " " + label + (color ? "   " : "  ") + pad;
    // A piece that does not fit in the row is left out with all after it.
    if (row.text.size() + piece.size() > kButtonRowCapacity) break;
    ButtonEntry entry;
    entry.start = static_cast<int>(row.text.size()) + 1;
    entry.width = static_cast<int>(piece.size());
    entry.hotLetter = static_cast<char>(runtime::UpCase(static_cast<uint8_t>(label[0])));
    row.buttons.push_back(entry);
    row.hotLetters += entry.hotLetter;
    row.text += piece;
  }
  return row;
}

void DrawButton(const ButtonRow& row, size_t index, int column, int rowY, bool selected, const ButtonColors& colors) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  const ButtonEntry& button = row.buttons[index];
  int face = column + button.start - 1;
  int faceWidth = row.FaceWidth(button);
  uint8_t attr = selected ? colors.selected : colors.normal;
  for (int i = 0; i < faceWidth; ++i)
    video.Put(rowY, face + i, {static_cast<uint8_t>(row.text[button.start - 1 + i]), attr});
  if (!row.color) return;
  // The shadow: a lower half block right of the face, upper half blocks under it
  // shifted one column right; a normal button blanks those cells.
  uint8_t side = selected ? kLowerHalfBlock : ' ';
  uint8_t under = selected ? kUpperHalfBlock : ' ';
  video.Put(rowY, face + faceWidth, {side, colors.shadow});
  for (int i = 1; i <= faceWidth; ++i) video.Put(rowY + 1, face + i, {under, colors.shadow});
}

}  // namespace zent::ui
