// A small model of a terminal screen for renderer tests: it interprets the
// few sequences the renderer may send (cursor moves, erase, SGR, cursor
// visibility and shape, the line-drawing set as G0 or G1) and keeps the grid
// a user would see. Anything else
// it does not know fails the test, so the renderer cannot slip in bytes a
// terminal would show as garbage.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/cp437.h"

namespace zent::platform::testing {

struct Pen {
  int fg = -1;  // -1: the terminal's default; else 0-15 (8-15 bright)
  int bg = -1;
  bool bold = false, underline = false, blink = false, reverse = false;
  bool operator==(const Pen&) const = default;
};

struct ModelCell {
  char32_t glyph = U' ';
  Pen pen;
  bool operator==(const ModelCell&) const = default;
};

// What a user sees of a cell: a blank shows only its background (black and
// the terminal's default taken alike), underline and reverse.
// What the line-drawing set shows for a letter, as terminals draw it in UTF-8.
inline char32_t LineDrawingGlyph(char32_t letter) {
  static constexpr std::u32string_view kLetters = U"+,-.0`afgjklmnqtuvwxyz{|}~";
  static constexpr std::u32string_view kGlyphs = U"→←↑↓▮◆▒°±┘┐┌└┼─├┤┴┬│≤≥π≠£·";
  size_t at = kLetters.find(letter);
  return at == std::u32string_view::npos ? letter : kGlyphs[at];
}

inline ModelCell Seen(ModelCell cell) {
  if (cell.glyph != U' ') return cell;
  int bg = cell.pen.bg <= 0 ? -1 : cell.pen.bg;
  return ModelCell{U' ', Pen{-1, bg, false, cell.pen.underline, false, cell.pen.reverse}};
}

class ScreenModel {
 public:
  // Wider and taller than the program's screen, to catch writes past it.
  explicit ScreenModel(int rows = 30, int columns = 100) : columns_(columns), cells_(rows * columns) {}

  void Feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        i = Escape(bytes, i);
        continue;
      }
      if (c == '\r' || c == '\n' || c == 0x0E || c == 0x0F) {
        if (c == '\r') column_ = 1;
        if (c == '\n') ++row_;
        if (c == 0x0E || c == 0x0F) shifted_ = c == 0x0E;
        ++i;
        continue;
      }
      ASSERT_GE(c, 0x20) << "control byte " << int(c) << " sent to the screen";
      size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      ASSERT_LE(i + length, bytes.size()) << "UTF-8 cut off";
      char32_t cp = length == 1 ? c : c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
      for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      i += length;
      ASSERT_LE(column_, 80) << "glyph written past column 80 without a cursor move";
      ASSERT_GE(row_, 1);
      if (LineDrawing()) cp = LineDrawingGlyph(cp);
      At(row_, column_) = ModelCell{cp, pen_};
      ++column_;
      ++glyphsWritten;
      lastGlyph_ = cp;
    }
  }

  ModelCell& At(int row, int column) { return cells_[static_cast<size_t>((row - 1) * columns_ + (column - 1))]; }
  const ModelCell& At(int row, int column) const {
    return cells_[static_cast<size_t>((row - 1) * columns_ + (column - 1))];
  }

  std::string RowText(int row, int columns = 80) const {
    std::string out;
    for (int c = 1; c <= columns; ++c) AppendUtf8(out, At(row, c).glyph);
    return out;
  }

  // The character set selected (Shift Out: G1, Shift In: G0) is the line-drawing one.
  bool LineDrawing() const { return shifted_ ? g1LineDrawing_ : g0LineDrawing_; }

  int row_ = 1, column_ = 1;
  bool cursorVisible = true;
  int glyphsWritten = 0;
  int clears = 0;

 private:
  size_t Escape(const std::string& b, size_t i) {
    EXPECT_LT(i + 1, b.size()) << "lone Esc";
    if (i + 1 >= b.size()) return b.size();
    if ((b[i + 1] == '(' || b[i + 1] == ')') && i + 2 < b.size()) {  // G0 or G1: "0" line drawing, "B" ASCII
      EXPECT_TRUE(b[i + 2] == '0' || b[i + 2] == 'B') << "unexpected character set";
      (b[i + 1] == '(' ? g0LineDrawing_ : g1LineDrawing_) = b[i + 2] == '0';
      return i + 3;
    }
    EXPECT_EQ(b[i + 1], '[') << "only CSI sequences expected";
    size_t j = i + 2;
    bool priv = j < b.size() && b[j] == '?';
    if (priv) ++j;
    std::vector<int> params;
    int value = -1;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';')) {
      if (b[j] == ';') {
        params.push_back(value);
        value = -1;
      } else {
        value = (value < 0 ? 0 : value * 10) + (b[j] - '0');
      }
      ++j;
    }
    params.push_back(value);
    bool space = j < b.size() && b[j] == ' ';
    if (space) ++j;
    EXPECT_LT(j, b.size()) << "sequence cut off";
    if (j >= b.size()) return b.size();
    char final = b[j];
    auto param = [&](size_t k, int fallback) { return k < params.size() && params[k] > 0 ? params[k] : fallback; };
    if (priv) {
      EXPECT_EQ(param(0, 0), 25) << "unexpected private mode";
      cursorVisible = final == 'h';
    } else if (space) {
      EXPECT_EQ(final, 'q');  // cursor shape: not part of what is compared
    } else if (final == 'H') {
      row_ = param(0, 1);
      column_ = param(1, 1);
    } else if (final == 'C') {
      column_ += param(0, 1);
    } else if (final == 'J') {
      // Only ever sent with the cursor at the top left: the whole screen, in the pen's background.
      EXPECT_TRUE(param(0, 0) == 2 || (row_ == 1 && column_ == 1));
      for (auto& cell : cells_) cell = ModelCell{U' ', Pen{-1, pen_.bg}};
      ++clears;
    } else if (final == 'b') {  // repeat the glyph written last
      EXPECT_NE(lastGlyph_, 0u) << "repeat without a glyph before it";
      for (int k = 0; k < param(0, 1); ++k) {
        EXPECT_LE(column_, 80) << "repeated past column 80";
        if (column_ > 80) break;
        At(row_, column_++) = ModelCell{lastGlyph_, pen_};
        ++glyphsWritten;
      }
    } else if (final == 'K') {
      EXPECT_EQ(param(0, 0), 0);
      for (int c = column_; c <= columns_; ++c) At(row_, c) = ModelCell{U' ', Pen{-1, pen_.bg}};
    } else if (final == 'm') {
      for (int p : params) Sgr(p < 0 ? 0 : p);
    } else {
      ADD_FAILURE() << "unexpected sequence final '" << final << "'";
    }
    return j + 1;
  }

  void Sgr(int p) {
    if (p == 0) pen_ = Pen{};
    else if (p == 1) pen_.bold = true;
    else if (p == 4) pen_.underline = true;
    else if (p == 5) pen_.blink = true;
    else if (p == 7) pen_.reverse = true;
    else if (p >= 30 && p <= 37) pen_.fg = p - 30;
    else if (p >= 40 && p <= 47) pen_.bg = p - 40;
    else if (p >= 90 && p <= 97) pen_.fg = p - 90 + 8;
    else if (p >= 100 && p <= 107) pen_.bg = p - 100 + 8;
    else ADD_FAILURE() << "unexpected SGR " << p;
  }

  int columns_;
  std::vector<ModelCell> cells_;
  Pen pen_;
  char32_t lastGlyph_ = 0;
  // Both sets ASCII until chosen otherwise, as tmux starts them.
  bool g0LineDrawing_ = false, g1LineDrawing_ = false;
  bool shifted_ = false;
};

}  // namespace zent::platform::testing
