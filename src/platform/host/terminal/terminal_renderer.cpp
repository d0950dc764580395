#include "platform/host/terminal/terminal_renderer.h"

#include <algorithm>

#include "platform/machine/cp437.h"

namespace zent::platform {
namespace {

// PC colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
constexpr int kAnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The look of a blank cell in the terminal's default colours.
constexpr int kDefaultLook = 100;
// Skipped cells cheaper to write again than to move over.
constexpr int kRewriteGap = 3;

// A monochrome adapter shows black on black (any intensity, any blink) as nothing.
bool InvisibleOnMonochrome(uint8_t attr) { return (attr & 0x77) == 0; }

bool BlankGlyph(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// True for "ESC [ parameters m": such sequences can be joined into one.
bool IsPlainSgr(const std::string& s) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  for (size_t i = 2; i + 1 < s.size(); ++i)
    if ((s[i] < '0' || s[i] > '9') && s[i] != ';') return false;
  return true;
}

// Appends SGR sequences, joining plain ones in a row ("\x1b[1m" "\x1b[33m"
// becomes "\x1b[1;33m"): the same change in fewer bytes.
class SgrWriter {
 public:
  explicit SgrWriter(std::string& out) : out_(out) {}
  void Add(const std::string& s) {
    if (s.empty()) return;
    // A sequence that ends in a plain SGR ("\x1b(B\x1b[m") joins by that end.
    size_t tail = s.rfind("\x1b[");
    if (tail != std::string::npos && tail > 0 && IsPlainSgr(s.substr(tail))) {
      out_ += s.substr(0, tail);
      joinAt_ = std::string::npos;
      Add(s.substr(tail));
      return;
    }
    bool plain = IsPlainSgr(s);
    if (plain && joinAt_ == out_.size()) {
      std::string params = s.substr(2, s.size() - 3);
      out_.pop_back();  // the previous 'm'
      if (lastEmpty_) out_ += '0';
      out_ += ';';
      out_ += params.empty() ? "0" : params;
      out_ += 'm';
      lastEmpty_ = false;
    } else {
      out_ += s;
      lastEmpty_ = plain && s.size() == 3;
    }
    joinAt_ = plain ? out_.size() : std::string::npos;
  }

 private:
  std::string& out_;
  size_t joinAt_ = std::string::npos;
  bool lastEmpty_ = false;
};

}  // namespace

TerminalRenderer::TerminalRenderer(TerminalProfile profile) : profile_(std::move(profile)) {}

void TerminalRenderer::Invalidate() { valid_ = false; }

void TerminalRenderer::SetTerminalSize(int columns, int rows) {
  terminalColumns_ = columns;
  terminalRows_ = rows;
}

PenStyle TerminalRenderer::StyleOf(uint8_t attr, bool blinkMode, bool monochrome) const {
  PenStyle pen;
  bool high = (attr & 0x80) != 0;
  if (monochrome) {
    if (InvisibleOnMonochrome(attr)) return pen;
    int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    if (bg == 7) {
      pen.reverse = true;
    } else if (fg == 1) {
      pen.underline = true;
    }
    pen.bold = (attr & 0x08) != 0;
    pen.blink = high && blinkMode;
    return pen;
  }
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool sixteen = profile_.colors >= 16;
  pen.fg = kAnsiColor[fg & 7] + (fg >= 8 && sixteen ? 8 : 0);
  pen.bold = fg >= 8 && !sixteen;
  pen.bg = kAnsiColor[bg];
  bool brightBackground = high && !blinkMode;
  if (brightBackground && profile_.brightBackgroundByBlink) {
    pen.blink = true;
  } else if (brightBackground && sixteen) {
    pen.bg += 8;
  }
  if (high && blinkMode) pen.blink = true;
  return pen;
}

int TerminalRenderer::BlankLook(Cell cell) const {
  if (!BlankGlyph(cell.ch) && !(frameMonochrome_ && InvisibleOnMonochrome(cell.attr))) return -1;
  const PenStyle& pen = styleByAttr_[cell.attr];
  if (pen.underline || pen.reverse) return -1;
  // A black background is taken for the terminal's own, which an erase in the default colours gives.
  return pen.bg <= 0 ? kDefaultLook : pen.bg;
}

bool TerminalRenderer::Erasable(int look, bool wholeScreen) const {
  if (look == kDefaultLook) return true;
  // A coloured erase reaches the terminal's edge: only where that is the screen's.
  return look >= 0 && profile_.sequences.backColorErase && terminalColumns_ == kScreenColumns &&
         (!wholeScreen || terminalRows_ == frameRows_);
}

void TerminalRenderer::SetPen(const PenStyle& pen, std::string& out) {
  if (penKnown_ && pen == pen_) return;
  const TerminalSequences& seq = profile_.sequences;
  SgrWriter sgr(out);
  bool reset = !penKnown_ || (pen_.bold && !pen.bold) || (pen_.underline && !pen.underline) ||
               (pen_.blink && !pen.blink) || (pen_.reverse && !pen.reverse) || (pen.fg < 0 && pen_.fg >= 0) ||
               (pen.bg < 0 && pen_.bg >= 0);
  if (reset) {
    sgr.Add(seq.sgr0);
    pen_ = PenStyle{};
    // A reset that holds rmacs leaves the line-drawing set; any other may or may not.
    lineDrawing_ = !seq.rmacs.empty() && seq.sgr0.find(seq.rmacs) != std::string::npos ? 0 : -1;
  }
  if (pen.bold && !pen_.bold) sgr.Add(seq.bold);
  if (pen.underline && !pen_.underline) sgr.Add(seq.smul);
  if (pen.blink && !pen_.blink) sgr.Add(seq.blink);
  if (pen.reverse && !pen_.reverse) sgr.Add(seq.rev);
  if (pen.fg >= 0 && pen.fg != pen_.fg) sgr.Add(ExpandSequence(seq.setaf, pen.fg));
  if (pen.bg >= 0 && pen.bg != pen_.bg) sgr.Add(ExpandSequence(seq.setab, pen.bg));
  pen_ = pen;
  penKnown_ = true;
}

void TerminalRenderer::SetLineDrawing(bool on, std::string& out) {
  if (!profile_.charset.UsesLineDrawing() || lineDrawing_ == (on ? 1 : 0)) return;
  out += on ? profile_.sequences.smacs : profile_.sequences.rmacs;
  lineDrawing_ = on ? 1 : 0;
}

void TerminalRenderer::MoveTo(int row, int column, std::string& out) {
  if (cursorRow_ == row && cursorColumn_ == column) return;
  const TerminalSequences& seq = profile_.sequences;
  std::string move =
      row == 1 && column == 1 && !seq.home.empty() ? seq.home : ExpandSequence(seq.cup, row - 1, column - 1);
  if (cursorRow_ == row && cursorColumn_ > 0 && column > cursorColumn_ && !seq.cuf.empty()) {
    std::string right = ExpandSequence(seq.cuf, column - cursorColumn_);
    if (right.size() < move.size()) move = right;
  }
  out += move;
  cursorRow_ = row;
  cursorColumn_ = column;
}

PenStyle TerminalRenderer::PenFor(Cell cell) const {
  const PenStyle& style = styleByAttr_[cell.attr];
  // A blank shows only its background: any foreground, bold or blink will do, so keep the pen's.
  bool blank = BlankGlyph(cell.ch) || (frameMonochrome_ && InvisibleOnMonochrome(cell.attr));
  if (blank && penKnown_ && !style.underline && !style.reverse && !pen_.underline && !pen_.reverse &&
      pen_.bg == style.bg)
    return pen_;
  return style;
}

void TerminalRenderer::DrawCell(int row, int column, Cell cell, std::string& out) {
  MoveTo(row, column, out);
  SetPen(PenFor(cell), out);
  uint8_t ch = frameMonochrome_ && InvisibleOnMonochrome(cell.attr) ? ' ' : cell.ch;
  SetLineDrawing(profile_.charset.LineDrawing(ch), out);
  out += profile_.charset.Bytes(ch);
  if (++cursorColumn_ > kScreenColumns) cursorRow_ = cursorColumn_ = 0;  // wrap pending: unknown
}

void TerminalRenderer::DrawRow(const VideoMemory& video, int row, bool full, int clearedLook, std::string& out) {
  const std::vector<Cell>& cells = video.Cells();
  size_t base = static_cast<size_t>(row - 1) * kScreenColumns;
  auto cellAt = [&](int column) { return cells[base + static_cast<size_t>(column - 1)]; };
  for (int column = 1; column <= kScreenColumns; ++column) {
    size_t index = base + static_cast<size_t>(column - 1);
    Cell cell = cells[index];
    if (!full && shown_[index] == cell) continue;
    int look = BlankLook(cell);
    if (full && look >= 0 && look == clearedLook) continue;
    // A blank run to the end of the row: one erase.
    if (!profile_.sequences.el.empty() && Erasable(look) && column < kScreenColumns) {
      int end = column;
      while (end < kScreenColumns && BlankLook(cellAt(end + 1)) == look) ++end;
      if (end == kScreenColumns) {
        MoveTo(row, column, out);
        SetPen(look == kDefaultLook ? PenStyle{} : styleByAttr_[cell.attr], out);
        out += profile_.sequences.el;
        for (int c = column; c <= kScreenColumns; ++c) shown_[base + static_cast<size_t>(c - 1)] = cellAt(c);
        return;
      }
    }
    // A few unchanged cells in the pen of the moment are cheaper to write than to skip.
    if (cursorRow_ == row && cursorColumn_ > 0 && column > cursorColumn_ && column - cursorColumn_ <= kRewriteGap) {
      bool cheap = penKnown_;
      for (int c = cursorColumn_; cheap && c < column; ++c) {
        Cell between = cellAt(c);
        cheap = PenFor(between) == pen_ && profile_.charset.Bytes(between.ch).size() == 1 &&
                !(frameMonochrome_ && InvisibleOnMonochrome(between.attr)) &&
                profile_.charset.LineDrawing(between.ch) == (lineDrawing_ == 1);
      }
      if (cheap)
        for (int c = cursorColumn_; c < column; ++c) DrawCell(row, c, cellAt(c), out);
    }
    DrawCell(row, column, cell, out);
    shown_[index] = cell;
    column += Repeat(video, row, column, full, clearedLook, out);
  }
}

int TerminalRenderer::Repeat(const VideoMemory& video, int row, int column, bool full, int clearedLook,
                             std::string& out) {
  const std::string& rep = profile_.sequences.rep;
  if (rep.empty() || cursorColumn_ == 0) return 0;
  const std::vector<Cell>& cells = video.Cells();
  size_t base = static_cast<size_t>(row - 1) * kScreenColumns;
  Cell cell = cells[base + static_cast<size_t>(column - 1)];
  int more = 0;
  while (column + more < kScreenColumns) {
    size_t next = base + static_cast<size_t>(column + more);
    if (cells[next] != cell || (!full && shown_[next] == cell)) break;
    if (full && clearedLook >= 0 && BlankLook(cells[next]) == clearedLook) break;
    ++more;
  }
  if (more == 0) return 0;
  // The character is written already: the repetition alone follows it.
  std::string repeat = ExpandSequence(rep, 'x', more + 1).substr(1);
  if (repeat.size() >= static_cast<size_t>(more) * profile_.charset.Bytes(cell.ch).size()) return 0;
  out += repeat;
  for (int c = column + 1; c <= column + more; ++c) shown_[base + static_cast<size_t>(c - 1)] = cell;
  cursorColumn_ += more;
  if (cursorColumn_ > kScreenColumns) cursorRow_ = cursorColumn_ = 0;
  return more;
}

void TerminalRenderer::Render(const VideoMemory& video, std::string& out) {
  int rows = video.Rows();
  bool monochrome = profile_.monochrome || video.videoMode == 7;
  bool full = !valid_ || rows != shownRows_ || video.blinkMode != shownBlinkMode_ || monochrome != shownMonochrome_;
  if (full || !stylesReady_ || monochrome != frameMonochrome_ || video.blinkMode != frameBlinkMode_) {
    for (int a = 0; a < 256; ++a)
      styleByAttr_[static_cast<size_t>(a)] = StyleOf(static_cast<uint8_t>(a), video.blinkMode, monochrome);
    stylesReady_ = true;
  }
  frameMonochrome_ = monochrome;
  frameBlinkMode_ = video.blinkMode;
  frameRows_ = rows;
  const std::vector<Cell>& cells = video.Cells();
  int clearedLook = -1;
  if (full) {
    // The screen is cleared to the commonest blank look (the terminal erases
    // in the pen's background) and those cells are not written again.
    std::array<int, kDefaultLook + 1> counts{};
    for (Cell cell : cells) {
      int look = BlankLook(cell);
      if (Erasable(look, true)) ++counts[static_cast<size_t>(look)];
    }
    const size_t most = static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    if (counts[most] > 0) clearedLook = static_cast<int>(most);
    PenStyle clearPen;
    if (clearedLook >= 0 && clearedLook != kDefaultLook) {
      for (Cell cell : cells)
        if (BlankLook(cell) == clearedLook) {
          clearPen = styleByAttr_[cell.attr];
          break;
        }
    }
    // The line-drawing set made the one smacs selects (a child may have changed it).
    if (profile_.charset.UsesLineDrawing()) out += profile_.sequences.enacs;
    penKnown_ = false;
    SetPen(clearPen, out);
    out += profile_.sequences.clear;
    cursorRow_ = cursorColumn_ = 1;
    cursorKnown_ = false;
    shown_ = cells;
  }
  for (int row = 1; row <= rows; ++row) DrawRow(video, row, full, clearedLook, out);

  const TerminalSequences& seq = profile_.sequences;
  bool visible = video.CursorVisible();
  if (!cursorKnown_ || visible != cursorVisible_) out += visible ? seq.cnorm : seq.civis;
  if (visible && profile_.cursorShapes && (!cursorKnown_ || video.cursorShape != cursorShape_)) {
    int start = (video.cursorShape >> 8) & 0x1F, end = video.cursorShape & 0x1F;
    // A tall cursor is a block, a line or two at the bottom an underline; both blink as on a PC.
    out += end - start >= 3 ? "\x1b[1 q" : "\x1b[3 q";
  }
  // A terminal that cannot hide its cursor keeps it where the program has it, not where drawing ended.
  if (visible || seq.civis.empty()) {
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

std::string TerminalRenderer::LeaveSequence(const VideoMemory& video, int terminalRows) const {
  const TerminalSequences& seq = profile_.sequences;
  std::string out = seq.sgr0;
  if (profile_.charset.UsesLineDrawing()) out += seq.rmacs;
  if (profile_.cursorShapes) out += "\x1b[0 q";
  out += seq.cnorm;
  // The lowest row that shows something: the prompt goes below it, or at the
  // program's cursor when that is lower still.
  bool monochrome = profile_.monochrome || video.videoMode == 7;
  int lastShown = 0;
  for (int row = 1; row <= video.Rows(); ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      Cell cell = video.At(row, column);
      PenStyle pen = StyleOf(cell.attr, video.blinkMode, monochrome);
      bool blank = (BlankGlyph(cell.ch) || (monochrome && InvisibleOnMonochrome(cell.attr))) && !pen.reverse &&
                   !pen.underline && (pen.bg <= 0);
      if (!blank) {
        lastShown = row;
        break;
      }
    }
  }
  int cursorRow = std::clamp(video.cursorRow, 1, video.Rows());
  int row = cursorRow > lastShown ? cursorRow : lastShown + 1;
  int height = terminalRows > 0 ? terminalRows : video.Rows();
  if (row > height) {
    // Below the last line: the picture moves up one line for the prompt.
    out += ExpandSequence(seq.cup, height - 1, 0);
    out += "\r\n";
  } else {
    out += ExpandSequence(seq.cup, row - 1, 0);
  }
  return out;
}

}  // namespace zent::platform
