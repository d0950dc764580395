/*
 * Turns picture sources, UTF-8 text grids paired with colour-letter grids, into CP437 character
 * cells and paints them into video memory. BuildPicture splits both grids into rows, converts each
 * text row and joins every code with the attribute its colour letter stands for, throwing at the
 * first mismatch. ShowPicture then copies the finished cells to their screen rectangle and, where
 * the picture has a menu, hands control to BarMenu last.
 */
#include "ui/picture.h"

#include <stdexcept>

#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "ui/bar_menu.h"

namespace zent::ui {
namespace {

constexpr char32_t kJoiningBlankCodePoint = U'\u237D';
constexpr uint8_t kJoiningBlank = 255;

[[noreturn]] void Malformed(std::string_view name, const std::string& what) {
  throw std::logic_error("picture " + std::string(name) + ": " + what);
}

// The rows of a grid literal: a leading newline is skipped, the text is split at newlines.
std::vector<std::string_view> GridRows(std::string_view grid) {
  // Exactly one newline goes from each end, so a further empty line before the closing delimiter
  // survives as a real, blank row. An empty grid still gives one empty row, not none.
  if (!grid.empty() && grid.front() == '\n') grid.remove_prefix(1);
  if (!grid.empty() && grid.back() == '\n') grid.remove_suffix(1);
  std::vector<std::string_view> rows;
  size_t start = 0;
  while (true) {
    size_t end = grid.find('\n', start);
    rows.push_back(grid.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return rows;
}

// CP437 codes of one UTF-8 text row.
std::vector<uint8_t> Cp437Row(std::string_view name, std::string_view utf8) {
  std::vector<uint8_t> codes;
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // The check catches a sequence cut off by the end of the row before the loop below reads its
    // remaining bytes.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) Malformed(name, "bad UTF-8 in a text row");
    // The mask keeps the payload bits of the lead byte. For ▒, bytes E2 96 92, extra is 2: E2 & 0F
    // = 2, then 2 << 6 | 16 = 96 and 96 << 6 | 12 = 2592 (all hex), which is U+2592.
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    // Tested before the code page lookup because this glyph only stands in for code 255 and has to
    // become that code, not its own.
    if (point == kJoiningBlankCodePoint) {
      codes.push_back(kJoiningBlank);
      continue;
    }
    int code = platform::UnicodeToCp437(point);
    if (code < 0) Malformed(name, "a glyph without a CP437 code in a text row");
    codes.push_back(static_cast<uint8_t>(code));
  }
  return codes;
}

}  // namespace

platform::Cell Picture::At(int row, int column) const {
  if (row < top || row > bottom || column < left || column > right) return platform::Cell{};
  // Cells lie row by row, so in a picture with top 5, left 5 and width 72, row 6, column 7 is cell
  // 1 * 72 + 2 = 74. The vector must hold Width() * Height() cells, as BuildPicture leaves it.
  return cells[static_cast<size_t>((row - top) * Width() + (column - left))];
}

Picture BuildPicture(const PictureSource& source) {
  Picture picture;
  picture.name = std::string(source.name);
  picture.kind = source.kind;
  if (source.kind == PictureKind::kFullScreen) {
    picture.top = 1, picture.left = 1, picture.bottom = 25, picture.right = platform::kScreenColumns;
  } else {
    picture.top = source.top, picture.left = source.left, picture.bottom = source.bottom, picture.right = source.right;
  }
  picture.menu = source.menu;
  const int width = picture.Width();
  const int height = picture.Height();
  std::vector<std::string_view> textRows = GridRows(source.text);
  std::vector<std::string_view> colorRows = GridRows(source.colors);
  if (static_cast<int>(textRows.size()) != height) Malformed(source.name, "text rows do not match the height");
  if (static_cast<int>(colorRows.size()) != height) Malformed(source.name, "colour rows do not match the height");
  picture.cells.reserve(static_cast<size_t>(width * height));
  for (int r = 0; r < height; ++r) {
    std::vector<uint8_t> codes = Cp437Row(source.name, textRows[r]);
    // Compares converted codes, not bytes, since one glyph may take several bytes of UTF-8.
    if (static_cast<int>(codes.size()) > width)
      Malformed(source.name, "text row " + std::to_string(r + 1) + " too long");
    codes.resize(static_cast<size_t>(width), ' ');
    std::string_view letters = colorRows[r];
    if (static_cast<int>(letters.size()) != width)
      Malformed(source.name, "colour row " + std::to_string(r + 1) + " is not as wide as the picture");
    for (int c = 0; c < width; ++c) {
      const std::pair<char, uint8_t>* entry = nullptr;
      // The search runs to the end, so if a letter is listed twice the later entry wins.
      for (const auto& item : source.legend)
        if (item.first == letters[c]) entry = &item;
      if (entry == nullptr) Malformed(source.name, std::string("colour letter '") + letters[c] + "' not in the legend");
      picture.cells.push_back(platform::Cell{codes[static_cast<size_t>(c)], entry->second});
    }
  }
  return picture;
}

void ShowPicture(const Picture& picture) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  for (int row = picture.top; row <= picture.bottom; ++row)
    for (int column = picture.left; column <= picture.right; ++column) video.Put(row, column, picture.At(row, column));
  // BuildPicture leaves both fields at their defaults, border 0 and blink on, unless its caller
  // changes them afterwards. Windows keep the current display settings.
  if (picture.kind == PictureKind::kFullScreen) {
    video.borderColor = picture.borderColor;
    video.blinkMode = picture.blink;
  }
  if (picture.menu) {
    const MenuRectangle& menu = *picture.menu;
    BarMenu(menu.left, menu.top, menu.right, menu.bottom, platform::Foreground(menu.barAttr),
            static_cast<uint8_t>(menu.barAttr >> 4));
  }
}

}  // namespace zent::ui
