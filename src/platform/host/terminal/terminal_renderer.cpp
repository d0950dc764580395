#include "platform/host/terminal/terminal_renderer.h"

#include <algorithm>

#include "platform/machine/cp437.h"

namespace zent::platform {
namespace {

// PC colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
constexpr int kAnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr const char* kResetPen = "\x1b[0m";

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// A monochrome adapter shows black on black (any intensity, any blink) as nothing.
bool InvisibleOnMonochrome(uint8_t attr) { return (attr & 0x77) == 0; }

}  // namespace

TerminalRenderer::TerminalRenderer(TerminalProfile profile) : profile_(profile) {}

void TerminalRenderer::Invalidate() { valid_ = false; }

std::string TerminalRenderer::AttributeSequence(uint8_t attr, bool blinkMode, bool monochrome) const {
  bool high = (attr & 0x80) != 0;
  std::string s = "\x1b[0";
  if (monochrome) {
    int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    bool intense = (attr & 0x08) != 0;
    if (InvisibleOnMonochrome(attr)) return kResetPen;
    if (bg == 7) {
      s += ";7";
    } else if (fg == 1) {
      s += ";4";
    }
    if (intense) s += ";1";
    if (high && blinkMode) s += ";5";
    if (s.size() == 3) return kResetPen;
    return s + "m";
  }
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool sixteen = profile_.colors >= 16;
  if (fg >= 8) {
    s += sixteen ? ";9" : ";1;3";
  } else {
    s += ";3";
  }
  AppendNumber(s, kAnsiColor[fg & 7]);
  bool brightBackground = high && !blinkMode;
  if (brightBackground && profile_.brightBackgroundByBlink) {
    s += ";5;4";
  } else if (brightBackground && sixteen) {
    s += ";10";
  } else {
    s += ";4";
  }
  AppendNumber(s, kAnsiColor[bg]);
  if (high && blinkMode) s += ";5";
  return s + "m";
}

void TerminalRenderer::MoveTo(int row, int column, std::string& out) {
  if (cursorRow_ == row && cursorColumn_ == column) return;
  if (cursorRow_ == row && cursorColumn_ > 0 && column > cursorColumn_) {
    int gap = column - cursorColumn_;
    out += "\x1b[";
    if (gap > 1) AppendNumber(out, gap);
    out += 'C';
  } else if (row == 1 && column == 1) {
    out += "\x1b[H";
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    if (column > 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::DrawCell(int row, int column, Cell cell, std::string& out) {
  MoveTo(row, column, out);
  const std::string& sgr = sgrByAttr_[cell.attr];
  if (sgr != pen_) {
    out += sgr;
    pen_ = sgr;
  }
  bool blank = frameMonochrome_ && InvisibleOnMonochrome(cell.attr);
  AppendUtf8(out, blank ? U' ' : Cp437ToUnicode(cell.ch));
  if (++cursorColumn_ > kScreenColumns) cursorRow_ = cursorColumn_ = 0;  // wrap pending: unknown
}

void TerminalRenderer::Render(const VideoMemory& video, std::string& out) {
  int rows = video.Rows();
  bool monochrome = profile_.monochrome || video.videoMode == 7;
  bool full = !valid_ || rows != shownRows_ || video.blinkMode != shownBlinkMode_ || monochrome != shownMonochrome_;
  if (full || sgrByAttr_.empty()) {
    sgrByAttr_.resize(256);
    for (int a = 0; a < 256; ++a)
      sgrByAttr_[static_cast<size_t>(a)] = AttributeSequence(static_cast<uint8_t>(a), video.blinkMode, monochrome);
  }
  frameMonochrome_ = monochrome;
  const std::vector<Cell>& cells = video.Cells();
  if (full) {
    out += kResetPen;
    out += "\x1b[H\x1b[2J";
    pen_ = kResetPen;
    cursorRow_ = cursorColumn_ = 1;
    cursorKnown_ = false;
    shown_ = cells;
  }
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      size_t index = static_cast<size_t>(row - 1) * kScreenColumns + static_cast<size_t>(column - 1);
      if (!full && shown_[index] == cells[index]) continue;
      DrawCell(row, column, cells[index], out);
      shown_[index] = cells[index];
    }
  }

  bool visible = video.CursorVisible();
  if (!cursorKnown_ || visible != cursorVisible_) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  if (visible && profile_.cursorShapes && (!cursorKnown_ || video.cursorShape != cursorShape_)) {
    int start = (video.cursorShape >> 8) & 0x1F, end = video.cursorShape & 0x1F;
    // A tall cursor is a block, a line or two at the bottom an underline; both blink as on a PC.
    out += end - start >= 3 ? "\x1b[1 q" : "\x1b[3 q";
  }
  if (visible) {
    MoveTo(std::clamp(video.cursorRow, 1, rows), std::clamp(video.cursorColumn, 1, kScreenColumns), out);
  }
  cursorVisible_ = visible;
  cursorShape_ = video.cursorShape;
  cursorKnown_ = true;
  valid_ = true;
  shownRows_ = rows;
  shownBlinkMode_ = video.blinkMode;
  shownMonochrome_ = monochrome;
}

std::string TerminalRenderer::LeaveSequence(const VideoMemory& video) const {
  std::string out = kResetPen;
  if (profile_.cursorShapes) out += "\x1b[0 q";
  out += "\x1b[?25h\x1b[";
  AppendNumber(out, std::clamp(video.cursorRow, 1, video.Rows()));
  out += ';';
  AppendNumber(out, std::clamp(video.cursorColumn, 1, kScreenColumns));
  out += 'H';
  return out;
}

}  // namespace zent::platform
