/*
 * Stores characters and attributes in one flat row-major array and turns 1-based rows and columns
 * into offsets in it. Run reads, writes and fills share one clipping step, while text is written
 * by linear offset and so can cross row ends. Writers raise the change count that the machine
 * compares before presenting; reads leave it alone.
 */
#include "platform/machine/video_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "platform/machine/cp437.h"

namespace zent::platform {

VideoMemory::VideoMemory(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kScreenColumns) {}

Cell VideoMemory::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kScreenColumns) return Cell{};
  return cells_[static_cast<size_t>(row - 1) * kScreenColumns + (column - 1)];
}

void VideoMemory::PutText(int row, int column, const std::string& cp437, uint8_t attr) {
  if (row < 1 || column < 1) return;
  // The column has no upper check, so column 81 of row 1 gives offset 80, the first cell of row 2.
  size_t offset = static_cast<size_t>(row - 1) * kScreenColumns + (column - 1);
  for (unsigned char c : cp437) {
    if (offset >= cells_.size()) break;
    cells_[offset++] = Cell{c, attr};
  }
  ++changes_;
}

namespace {

// The part of a run of `count` cells from (row, column) that lies on a
// screen of `rows` rows: where it starts in the cells, how far into the run
// that is, and its length (0 for none).
struct RunPart {
  size_t at = 0;
  int skipped = 0;
  int length = 0;
};

// Clips the run to columns 1 to 80. With column -2 and count 5 the run covers -2 to 2, so first is
// 1, last is 2, skipped is 3 and length is 2.
RunPart OnScreen(int rows, int row, int column, int count) {
  if (row < 1 || row > rows) return {};
  int first = std::max(column, 1);
  int last = std::min(column + count - 1, kScreenColumns);
  if (last < first) return {};
  return {static_cast<size_t>(row - 1) * kScreenColumns + static_cast<size_t>(first - 1), first - column,
          last - first + 1};
}

}  // namespace

void VideoMemory::ReadRun(int row, int column, int count, Cell* out) const {
  RunPart part = OnScreen(rows_, row, column, count);
  // For a run wholly off the screen the length is 0 and nothing is copied, so no early return is
  // needed here.
  std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(part.at), part.length, out + part.skipped);
}

void VideoMemory::WriteRun(int row, int column, int count, const Cell* in) {
  RunPart part = OnScreen(rows_, row, column, count);
  if (part.length == 0) return;
  std::copy_n(in + part.skipped, part.length, cells_.begin() + static_cast<std::ptrdiff_t>(part.at));
  ++changes_;
}

void VideoMemory::FillRun(int row, int column, int count, Cell cell) {
  RunPart part = OnScreen(rows_, row, column, count);
  if (part.length == 0) return;
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(part.at), part.length, cell);
  ++changes_;
}

void VideoMemory::Fill(Cell cell) {
  for (auto& c : cells_) c = cell;
  ++changes_;
}

std::string VideoMemory::RowBytes(int row) const {
  std::string out;
  // Reading through At gives a row outside the screen 80 default cells instead of an access out of
  // range.
  for (int c = 1; c <= kScreenColumns; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

std::string VideoMemory::RowText(int row) const { return Cp437ToUtf8(RowBytes(row)); }

std::string VideoMemory::RowAttrs(int row) const {
  std::string out;
  // Two hex digits and the terminating zero.
  char buf[3];
  for (int c = 1; c <= kScreenColumns; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", At(row, c).attr);
    out += buf;
  }
  return out;
}

}  // namespace zent::platform
