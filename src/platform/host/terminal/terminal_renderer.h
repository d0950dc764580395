// Turns video memory into the bytes a terminal needs to show it: CP437 glyphs
// in the terminal's character set, colours and attributes from the attribute
// bytes, the cursor, all through the terminal's own sequences. It remembers
// what the terminal shows and writes only the cells that changed (blank runs
// to the end of a row as one erase), so it is a pure producer of bytes that
// tests and benchmarks can read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/terminal/terminal_charset.h"
#include "platform/host/terminal/terminal_sequences.h"
#include "platform/machine/cell.h"
#include "platform/machine/video_memory.h"

namespace zent::platform {

// What the terminal can show.
struct TerminalProfile {
  // 8 or 16 (more counts as 16). With 8, bright foregrounds are shown bold.
  int colors = 16;
  // No colours at all: attributes are shown as a monochrome adapter does
  // (underline, bright, reverse, blink, invisible).
  bool monochrome = false;
  // The Linux console shows a bright background through the blink attribute.
  bool brightBackgroundByBlink = false;
  // The terminal takes cursor shapes (DECSCUSR).
  bool cursorShapes = false;
  TerminalSequences sequences = TerminalSequences::Ansi();
  TerminalCharset charset;
};

// How one attribute byte looks: colours as ANSI numbers (-1 the terminal's
// default) and the attributes.
struct PenStyle {
  int fg = -1, bg = -1;
  bool bold = false, underline = false, blink = false, reverse = false;
  bool operator==(const PenStyle&) const = default;
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalProfile profile = {});

  // Appends to `out` what brings the terminal from the frame rendered last to
  // `video`; the first frame, and the first after Invalidate(), clears the
  // terminal and draws every cell.
  void Render(const VideoMemory& video, std::string& out);
  // The terminal's contents are unknown (resized, a child ran): redraw all next time.
  void Invalidate();
  // The terminal's size (0: unknown). Erasing in a colour is used only where
  // it ends at the program's screen: a terminal of exactly 80 columns (and
  // as many rows, for clearing).
  void SetTerminalSize(int columns, int rows);

  // Bytes that hand the terminal back in its normal state: attributes reset,
  // cursor shown in the terminal's own shape, on a line of its own below what
  // stays on the screen, so that a shell's prompt starts clean.
  // `terminalRows`: the terminal's height (0: unknown, taken as the frame's).
  std::string LeaveSequence(const VideoMemory& video, int terminalRows = 0) const;

  // How an attribute byte is shown in a blink mode, on a colour or monochrome display.
  PenStyle StyleOf(uint8_t attr, bool blinkMode, bool monochrome) const;

 private:
  void MoveTo(int row, int column, std::string& out);
  void SetPen(const PenStyle& pen, std::string& out);
  void SetLineDrawing(bool on, std::string& out);
  void DrawCell(int row, int column, Cell cell, std::string& out);
  // The pen that shows a cell, the pen of the moment where it shows the cell as well.
  PenStyle PenFor(Cell cell) const;
  // A blank cell's look (its background), or -1 when an erase cannot show it.
  int BlankLook(Cell cell) const;
  bool Erasable(int look, bool wholeScreen = false) const;
  void DrawRow(const VideoMemory& video, int row, bool full, int clearedLook, std::string& out);
  // After the cell at `column` was drawn: repeats it over the equal cells
  // that follow where that is shorter; returns how many it covered.
  int Repeat(const VideoMemory& video, int row, int column, bool full, int clearedLook, std::string& out);

  TerminalProfile profile_;
  bool valid_ = false;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;
  int frameRows_ = 0;
  std::vector<Cell> shown_;
  int shownRows_ = 0;
  bool shownBlinkMode_ = true;
  bool shownMonochrome_ = false;
  // The attributes the terminal is set to; unknown until set after a reset.
  PenStyle pen_;
  bool penKnown_ = false;
  // The line-drawing set: 0 off, 1 on, -1 unknown.
  int lineDrawing_ = -1;
  // Where the terminal's cursor stands (0: unknown).
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorVisible_ = true;
  uint16_t cursorShape_ = 0;
  bool cursorKnown_ = false;
  // Per-frame state of Render: the style of each attribute for this frame's mode.
  std::array<PenStyle, 256> styleByAttr_{};
  bool frameMonochrome_ = false;
  bool frameBlinkMode_ = true;
  bool stylesReady_ = false;
};

}  // namespace zent::platform
