// Turns video memory into the bytes a terminal needs to show it: CP437 glyphs
// in UTF-8, colours from the attribute bytes, the cursor. It remembers what
// the terminal shows and writes only the cells that changed, so it is a pure
// producer of bytes that tests and benchmarks can read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

  // Bytes that hand the terminal back in its normal state: attributes reset,
  // cursor shown in the terminal's own shape, at the video cursor (so that
  // what follows goes on at the cursor's row).
  std::string LeaveSequence(const VideoMemory& video) const;

  // The SGR sequence of one attribute byte ("\x1b[0;37;40m").
  std::string AttributeSequence(uint8_t attr, bool blinkMode, bool monochrome) const;

 private:
  void MoveTo(int row, int column, std::string& out);
  void DrawCell(int row, int column, Cell cell, std::string& out);

  TerminalProfile profile_;
  bool valid_ = false;
  std::vector<Cell> shown_;
  int shownRows_ = 0;
  bool shownBlinkMode_ = true;
  bool shownMonochrome_ = false;
  // The SGR state the terminal is in ("" = unknown).
  std::string pen_;
  // Where the terminal's cursor stands (0: unknown).
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorVisible_ = true;
  uint16_t cursorShape_ = 0;
  bool cursorKnown_ = false;
  // Per-frame state of Render: the SGR of each attribute for this frame's mode.
  std::vector<std::string> sgrByAttr_;
  bool frameMonochrome_ = false;
};

}  // namespace zent::platform
