#include "platform/machine/video_memory.h"

#include <cstdio>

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
