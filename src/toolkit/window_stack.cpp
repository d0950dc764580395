#include "toolkit/window_stack.h"

#include <algorithm>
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
  SavedWindow saved{std::max(left, 1), std::max(top, 1), std::min(right, platform::kScreenColumns),
                    std::min(bottom, video.Rows()), nullptr};
  if (saved.right >= saved.left && saved.bottom >= saved.top) {
    size_t count =
        static_cast<size_t>(saved.right - saved.left + 1) * static_cast<size_t>(saved.bottom - saved.top + 1);
    void* block = machine.Heap().Allocate(count * sizeof(platform::Cell));
    if (block == nullptr) return false;
    saved.cells = static_cast<platform::Cell*>(block);
    size_t i = 0;
    for (int row = saved.top; row <= saved.bottom; ++row)
      for (int column = saved.left; column <= saved.right; ++column)
        new (&saved.cells[i++]) platform::Cell(video.At(row, column));
  }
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
    size_t i = 0;
    for (int row = saved.top; row <= saved.bottom; ++row)
      for (int column = saved.left; column <= saved.right; ++column) video.Put(row, column, saved.cells[i++]);
  }
  DropWindow();
}

int WindowDepth() { return static_cast<int>(State().entries.size()); }

}  // namespace zent::toolkit
