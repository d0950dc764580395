/*
 * Writes text straight into video memory inside a window, with the video's own cursor as the only
 * record of the position. The window is held in absolute screen cells, and the placement functions
 * convert to and from coordinates relative to it. Text goes through one character loop, where both
 * an LF and a wrap at the right edge end in the same line feed, which scrolls once the cursor is
 * on the window's bottom row.
 */
#include "toolkit/console.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace zent::toolkit {

namespace {

struct ConsoleState {
  // The bottom comes from the current machine's row count instead of the default 25, so a machine
  // must be current when this state is constructed.
  ConsoleState() { window.bottom = platform::CurrentMachine().Video().Rows(); }
  uint8_t textAttr = 0x07;
  TextWindow window;
};

ConsoleState& State() { return platform::Unit<ConsoleState>(); }
platform::VideoMemory& Video() { return platform::CurrentMachine().Video(); }

// Scrolls the window's rows up by one and blanks its bottom row.
void ScrollUp(const TextWindow& w, uint8_t attr) {
  platform::VideoMemory& video = Video();
  // Goes from top to bottom so that each row is copied before it is overwritten. A window of one
  // row copies nothing and is only blanked.
  for (int row = w.top; row < w.bottom; ++row)
    for (int column = w.left; column <= w.right; ++column) video.Put(row, column, video.At(row + 1, column));
  for (int column = w.left; column <= w.right; ++column) video.Put(w.bottom, column, {' ', attr});
}

void LineFeed(const TextWindow& w, uint8_t attr) {
  platform::VideoMemory& video = Video();
  if (video.cursorRow < w.bottom) {
    ++video.cursorRow;
  } else {
    ScrollUp(w, attr);
  }
}

}  // namespace

uint8_t& TextAttr() { return State().textAttr; }
void NormVideo() { State().textAttr = 0x07; }
TextWindow& CurrentTextWindow() { return State().window; }

void SetTextWindow(int left, int top, int right, int bottom) {
  // The whole window is checked before anything changes, so a refused call leaves both the old
  // window and the cursor alone.
  if (left < 1 || top < 1 || right > platform::kScreenColumns || bottom > Video().Rows() || left > right ||
      top > bottom)
    return;
  State().window = {left, top, right, bottom};
  GotoXY(1, 1);
}

void GotoXY(int x, int y) {
  const TextWindow& w = State().window;
  // Both coordinates count from 1: in a window whose left column is 10, x = 1 gives column 10 and
  // x = 5 gives column 14.
  int column = w.left + x - 1;
  int row = w.top + y - 1;
  if (x < 1 || y < 1 || column > w.right || row > w.bottom) return;
  Video().cursorColumn = column;
  Video().cursorRow = row;
}

int WhereX() { return Video().cursorColumn - State().window.left + 1; }
int WhereY() { return Video().cursorRow - State().window.top + 1; }

void Write(std::string_view text) {
  ConsoleState& s = State();
  const TextWindow& w = s.window;
  platform::VideoMemory& video = Video();
  // A cursor left outside the window (by a direct placement) starts at its nearest cell.
  video.cursorColumn = std::clamp(video.cursorColumn, w.left, w.right);
  video.cursorRow = std::clamp(video.cursorRow, w.top, w.bottom);
  // Read as unsigned so that CP437 codes above 127 keep their value and do not turn negative.
  for (unsigned char c : text) {
    switch (c) {
      case 7: platform::CurrentMachine().Bell(); break;
      case 8:
        if (video.cursorColumn > w.left) --video.cursorColumn;
        break;
      case 10: LineFeed(w, s.textAttr); break;
      case 13: video.cursorColumn = w.left; break;
      default:
        video.Put(video.cursorRow, video.cursorColumn, {c, s.textAttr});
        // The wrap happens as soon as the last column is filled, not at the next character. A
        // character put in the bottom right cell therefore scrolls the window at once.
        if (++video.cursorColumn > w.right) {
          video.cursorColumn = w.left;
          LineFeed(w, s.textAttr);
        }
        break;
    }
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void ClrScr() {
  ConsoleState& s = State();
  const TextWindow& w = s.window;
  for (int row = w.top; row <= w.bottom; ++row)
    for (int column = w.left; column <= w.right; ++column) Video().Put(row, column, {' ', s.textAttr});
  Video().cursorColumn = w.left;
  Video().cursorRow = w.top;
}

void ClrEol() {
  ConsoleState& s = State();
  platform::VideoMemory& video = Video();
  // Starts at the window's left column when the cursor is further left, and clears nothing when it
  // is beyond the right edge. The cursor does not move.
  for (int column = std::max(video.cursorColumn, s.window.left); column <= s.window.right; ++column)
    video.Put(video.cursorRow, column, {' ', s.textAttr});
}

uint16_t GetCursorShape() { return Video().cursorShape; }
void SetCursorShape(uint16_t shape) { Video().cursorShape = shape; }

}  // namespace zent::toolkit
