// Push-buttons of message boxes: the button row built from "BUTTONS=" labels,
// and drawing a button normal or selected.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zent::ui {

constexpr size_t kMaxButtons = 16;
constexpr size_t kButtonRowCapacity = 80;
// CP437 255: shown as a blank, but joins the words of one label.
constexpr char kLabelJoiner = '\xFF';

struct ButtonEntry {
  int start = 1;  // offset of the button's piece in the row, 1-based
  int width = 0;  // width of the piece: face, shadow cell and gap
  char hotLetter = 0;
};

struct ButtonRow {
  std::string text;  // the concatenated pieces, at most 80 characters
  std::vector<ButtonEntry> buttons;
  std::string hotLetters;  // the buttons' hot letters in order
  bool color = true;       // pieces and faces of a colour display (with shadow)

  // Cells of a button's face: the piece less its shadow cell and gap.
  int FaceWidth(const ButtonEntry& button) const { return button.width - (color ? 2 : 1); }
};

// Parses the text after "buttons=": trimmed, runs of spaces made one, one label
// per word; each piece is padding + " " + label + three spaces (two on a
// monochrome display) + padding.
ButtonRow BuildButtonRow(std::string_view source, uint8_t padding, bool color);

struct ButtonColors {
  uint8_t normal = 0x70;
  uint8_t selected = 0x0F;
  uint8_t shadow = 0x70;  // black on the text background
};

// Draws button `index` of the row, whose text starts at (column, row).
void DrawButton(const ButtonRow& row, size_t index, int column, int rowY, bool selected, const ButtonColors& colors);

}  // namespace zent::ui
