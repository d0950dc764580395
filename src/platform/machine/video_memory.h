// Text-mode video memory, the cursor and the display state the BIOS keeps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/cell.h"

namespace zent::platform {

constexpr int kScreenColumns = 80;

// Cursor shapes as the video BIOS takes them: start line << 8 | end line.
constexpr uint16_t kCursorHidden = 0x2607;
constexpr uint16_t kCursorHiddenAlt = 0x2020;
constexpr uint16_t kCursorNormal = 0x0506;

// The screen's cells (rows x 80), 1-based rows and columns in every accessor.
class VideoMemory {
 public:
  explicit VideoMemory(int rows = 25);

  int Rows() const { return rows_; }
  int Columns() const { return kScreenColumns; }

  // Cells outside the screen read as a blank and are not written.
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell) {
    if (Cell* at = CellAt(row, column)) *at = cell;
  }
  void PutChar(int row, int column, uint8_t ch) {
    if (Cell* at = CellAt(row, column)) at->ch = ch;
  }
  void PutAttr(int row, int column, uint8_t attr) {
    if (Cell* at = CellAt(row, column)) at->attr = attr;
  }
  // Writes text at (row, column) with one attribute, wrapping to the next row like
  // video memory does, and stopping at the end of the screen.
  void PutText(int row, int column, const std::string& cp437, uint8_t attr);
  // A run of `count` cells of one row from `column` on, read into `out` or
  // written from `in` (a saved window's row); cells off the screen are
  // neither read (left as they are in `out`) nor written.
  void ReadRun(int row, int column, int count, Cell* out) const;
  void WriteRun(int row, int column, int count, const Cell* in);
  // `count` copies of `cell` along one row from `column` on (on the screen only).
  void FillRun(int row, int column, int count, Cell cell);
  void Fill(Cell cell);

  // Raw linear access (offset = (row - 1) * 80 + column - 1), read only.
  const std::vector<Cell>& Cells() const { return cells_; }

  // Row text as UTF-8 glyphs (CP437 mapped), and as raw CP437 bytes.
  std::string RowText(int row) const;
  std::string RowBytes(int row) const;
  // Row attributes as two hex digits per cell.
  std::string RowAttrs(int row) const;

  // Cursor position (1-based) and shape; shapes with bit 5 of the start line hide it.
  int cursorRow = 1;
  int cursorColumn = 1;
  uint16_t cursorShape = kCursorNormal;
  bool CursorVisible() const { return (cursorShape & 0x2000) == 0; }

  // Video mode 3 (colour) or 7 (monochrome); blink mode (bit 7 blinks) or bright background.
  int videoMode = 3;
  bool blinkMode = true;
  uint8_t borderColor = 0;

  // Counts every write to the cells (each call above that reaches the screen),
  // so that the machine can skip presenting an unchanged screen. The cursor and
  // the display state are plain fields; the machine compares those itself.
  uint64_t Changes() const { return changes_; }

 private:
  // The cell at (row, column), counted as written; nullptr off the screen.
  Cell* CellAt(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return nullptr;
    ++changes_;
    return &cells_[static_cast<size_t>(row - 1) * kScreenColumns + static_cast<size_t>(column - 1)];
  }

  int rows_;
  uint64_t changes_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace zent::platform
