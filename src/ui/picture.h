// Prepared pictures: rectangles of character cells at a fixed place on the
// 80 x 25 text screen, kept as reviewable data (a grid of text rows beside a
// grid of colour letters) and painted straight into video memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine/cell.h"

namespace zent::ui {

enum class PictureKind { kFullScreen, kWindow };

// The rectangle a picture's own bar menu runs over, with its bar attribute.
struct MenuRectangle {
  int left = 1, top = 1, right = 1, bottom = 1;
  uint8_t barAttr = 0;
};

struct Picture {
  std::string name;  // up to 8 characters, compared in upper case
  PictureKind kind = PictureKind::kWindow;
  // 1-based screen rectangle; a full-screen picture covers rows 1-25, columns 1-80.
  int top = 1, left = 1, bottom = 25, right = 80;
  std::vector<platform::Cell> cells;  // row order, (bottom - top + 1) x (right - left + 1)
  // Full-screen pictures only: the display border colour and blink (not bright background) for bit 7.
  uint8_t borderColor = 0;
  bool blink = true;
  std::optional<MenuRectangle> menu;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  platform::Cell At(int row, int column) const;  // screen coordinates inside the rectangle
};

// One colour letter of a picture's colour grid and the attribute it stands for.
using ColorLegend = std::vector<std::pair<char, uint8_t>>;

// The stand-in for CP437 255 (the blank that joins words of a menu item) in text grids.
constexpr std::string_view kJoiningBlankGlyph = "\u237D";  // ⍽

// What a picture file writes down.
struct PictureSource {
  std::string_view name;
  PictureKind kind = PictureKind::kWindow;
  int top = 1, left = 1, bottom = 25, right = 80;
  // UTF-8 text rows, one per picture row (a leading newline is skipped); a row
  // shorter than the picture is padded with blanks; ⍽ stands for CP437 255.
  std::string_view text;
  // One colour letter per cell, every row exactly as wide as the picture.
  std::string_view colors;
  ColorLegend legend;
  std::optional<MenuRectangle> menu;
};

// Builds the cell record; malformed data (a row too long, a glyph without a
// CP437 code, a letter missing from the legend) throws std::logic_error.
Picture BuildPicture(const PictureSource& source);

// Paints the cells at the picture's place (nothing is saved underneath); a
// full-screen picture also sets the border colour and the blink mode. A
// picture that carries a menu rectangle then runs BarMenu over it and returns
// when the menu ends. The cursor and the caller's colours are left alone.
void ShowPicture(const Picture& picture);

}  // namespace zent::ui
