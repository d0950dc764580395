#include "platform/machine/video_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "platform/machine/cp437.h"

namespace zent::platform {

VideoMemory::VideoMemory(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kScreenColumns) {}

Cell VideoMemory::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return Cell{};
  return cells_[static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)];
}

void VideoMemory::Put(int row, int column, Cell cell) {
  if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return;
  cells_[static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)] = cell;
  ++changes_;
}

void VideoMemory::PutChar(int row, int column, uint8_t ch) {
  if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return;
  cells_[static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)].ch = ch;
  ++changes_;
}

void VideoMemory::PutAttr(int row, int column, uint8_t attr) {
  if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return;
  cells_[static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)].attr = attr;
  ++changes_;
}

void VideoMemory::PutText(int row, int column, const std::string& cp437, uint8_t attr) {
  if (row < 1 || column < 1) return;
  size_t offset = static_cast<size_t>(row - 1) * kScreenColumns + (column - 1);
  for (unsigned char c : cp437) {
    if (offset >= cells_.size()) break;
    cells_[offset++] = Cell{c, attr};
  }
  ++changes_;
}

namespace {

// The part [first, first + count) of a row's columns 1..kScreenColumns
// that lies on the screen: its first column and length (0 for none).
std::pair<int, int> OnScreen(int column, int count) {
  int first = std::max(column, 1);
  int last = std::min(column + count - 1, kScreenColumns);
  return {first, std::max(last - first + 1, 0)};
}

}  // namespace

void VideoMemory::ReadRun(int row, int column, int count, Cell* out) const {
  if (row < 1 || row > rows_) return;
  auto [first, length] = OnScreen(column, count);
  if (length == 0) return;
  std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row - 1) * kScreenColumns + (first - 1)),
              length, out + (first - column));
}

void VideoMemory::WriteRun(int row, int column, int count, const Cell* in) {
  if (row < 1 || row > rows_) return;
  auto [first, length] = OnScreen(column, count);
  if (length == 0) return;
  std::copy_n(
      in + (first - column), length,
      cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row - 1) * kScreenColumns + (first - 1)));
  ++changes_;
}

void VideoMemory::FillRun(int row, int column, int count, Cell cell) {
  if (row < 1 || row > rows_) return;
  auto [first, length] = OnScreen(column, count);
  if (length == 0) return;
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row - 1) * kScreenColumns + (first - 1)),
              length, cell);
  ++changes_;
}

void VideoMemory::Fill(Cell cell) {
  for (auto& c : cells_) c = cell;
  ++changes_;
}

std::string VideoMemory::RowBytes(int row) const {
  std::string out;
  for (int c = 1; c <= kScreenColumns; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

std::string VideoMemory::RowText(int row) const { return Cp437ToUtf8(RowBytes(row)); }

std::string VideoMemory::RowAttrs(int row) const {
  std::string out;
  char buf[3];
  for (int c = 1; c <= kScreenColumns; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", At(row, c).attr);
    out += buf;
  }
  return out;
}

}  // namespace zent::platform
