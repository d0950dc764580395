/*
 * Saves rectangles of video cells on a stack and writes them back, last one first. The cells live
 * in blocks of the machine's heap arena, and the entries holding their pointers live in a per-unit
 * state. A push copies the screen row by row; a pop copies the rows back and then lets DropWindow
 * free the block and remove the entry.
 */
#include "toolkit/window_stack.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/machine/machine.h"
#include "toolkit/fatal_error.h"

namespace zent::toolkit {

namespace {

struct SavedWindow {
  int left, top, right, bottom;  // clipped; empty when right < left or bottom < top
  platform::Cell* cells;         // in the heap arena; nullptr for an empty rectangle
};

struct WindowStackState {
  std::vector<SavedWindow> entries;
};

WindowStackState& State() { return platform::Unit<WindowStackState>(); }

}  // namespace

bool TryPushWindow(int left, int top, int right, int bottom) {
  platform::Machine& machine = platform::CurrentMachine();
  platform::VideoMemory& video = machine.Video();
  // Clipping keeps every later row read and write on the screen: a left of 0 becomes 1, for
  // instance.
  SavedWindow saved{std::max(left, 1), std::max(top, 1), std::min(right, platform::kScreenColumns),
                    std::min(bottom, video.Rows()), nullptr};
  if (saved.right >= saved.left && saved.bottom >= saved.top) {
    // Both edges are inclusive, hence the + 1: columns 10 to 19 and rows 3 to 5 make 10 * 3 = 30
    // cells.
    size_t count =
        static_cast<size_t>(saved.right - saved.left + 1) * static_cast<size_t>(saved.bottom - saved.top + 1);
    void* block = machine.Heap().Allocate(count * sizeof(platform::Cell));
    if (block == nullptr) return false;
    saved.cells = static_cast<platform::Cell*>(block);
    int width = saved.right - saved.left + 1;
    platform::Cell* row = saved.cells;
    for (int r = saved.top; r <= saved.bottom; ++r, row += width) {
      // The block is raw memory, so Cell objects are constructed in it before ReadRun fills them.
      std::uninitialized_fill_n(row, width, platform::Cell{});
      video.ReadRun(r, saved.left, width, row);
    }
  }
  // An empty rectangle is pushed too, with null cells, so that each successful push still has its
  // matching pop.
  State().entries.push_back(saved);
  return true;
}

void PushWindow(int left, int top, int right, int bottom) {
  if (!TryPushWindow(left, top, right, bottom))
    FatalError(fatal::kInsufficientMemory, "Insufficient Memory [PushWindow]");
}

void DropWindow() {
  WindowStackState& s = State();
  if (s.entries.empty()) return;
  if (s.entries.back().cells != nullptr) platform::CurrentMachine().Heap().Free(s.entries.back().cells);
  s.entries.pop_back();
}

void PopWindow() {
  WindowStackState& s = State();
  if (s.entries.empty()) return;
  const SavedWindow& saved = s.entries.back();
  if (saved.cells != nullptr) {
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    int width = saved.right - saved.left + 1;
    const platform::Cell* row = saved.cells;
    for (int r = saved.top; r <= saved.bottom; ++r, row += width) video.WriteRun(r, saved.left, width, row);
  }
  // The saved reference dies with this call, so it must come after the last row is written.
  DropWindow();
}

int WindowDepth() { return static_cast<int>(State().entries.size()); }

}  // namespace zent::toolkit
