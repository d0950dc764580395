/*
 * Builds the SVG text of a text-mode screen, one row at a time, on a page painted black. Each row
 * gets its background rectangles first and its glyphs after them, because SVG paints later
 * elements over earlier ones. Both passes cut the row into runs of one colour, which keeps the
 * picture far smaller than one element per cell.
 */
#include "tools/readme_pictures/screen_svg.h"

#include <cstdio>

#include "platform/machine/cp437.h"

namespace zent::pictures {

namespace {

// In SVG units: a screen of 80 by 25 cells becomes 720 by 450. The baseline lies 14 below a row's
// top, which leaves 4 for descenders.
constexpr int kCellWidth = 9, kCellHeight = 18, kFontSize = 15, kBaseline = 14;

// The colour adapter's sixteen colours (brown as the adapter shows colour 6).
constexpr const char* kPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// Glyphs are written as element content, where these characters would otherwise be read as markup.
void AppendEscaped(std::string& out, char32_t glyph) {
  switch (glyph) {
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '&': out += "&amp;"; return;
    default: platform::AppendUtf8(out, glyph);
  }
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string ScreenToSvg(const platform::VideoMemory& video, const std::string& title) {
  const int width = video.Columns() * kCellWidth, height = video.Rows() * kCellHeight;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
                    Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n";
  out += "<title>" + title + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
  out += "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"" + Number(kFontSize) +
         "\" xml:space=\"preserve\">\n";
  for (int row = 1; row <= video.Rows(); ++row) {
    const int top = (row - 1) * kCellHeight;
    // Backgrounds, one rectangle per run of one colour.
    for (int column = 1; column <= video.Columns();) {
      int bg = platform::Background(video.At(row, column).attr);
      // Columns count from 1 and end is inclusive: a run from column 3 to 5 starts at x = 18 and
      // is 27 wide.
      int end = column;
      while (end < video.Columns() && platform::Background(video.At(row, end + 1).attr) == bg) ++end;
      // Colour 0 is the black the page already has.
      if (bg != 0)
        out += "<rect x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" + Number(top) + "\" width=\"" +
               Number((end - column + 1) * kCellWidth) + "\" height=\"" + Number(kCellHeight) + "\" fill=\"" +
               kPalette[bg] + "\"/>\n";
      column = end + 1;
    }
    // Glyphs, one text per run of one foreground colour, stretched to the cells.
    for (int column = 1; column <= video.Columns();) {
      int fg = platform::Foreground(video.At(row, column).attr);
      int end = column;
      while (end < video.Columns() && platform::Foreground(video.At(row, end + 1).attr) == fg) ++end;
      std::string glyphs;
      bool visible = false;
      for (int c = column; c <= end; ++c) {
        char32_t glyph = platform::Cp437ToUnicode(video.At(row, c).ch);
        visible = visible || glyph != U' ';
        AppendEscaped(glyphs, glyph);
      }
      // A run of blanks alone draws nothing. In other runs the blanks stay, since they hold the
      // glyphs in their columns, and textLength fits the run to its cells whichever font the
      // viewer picks.
      if (visible)
        out += "<text x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" + Number(top + kBaseline) +
               "\" textLength=\"" + Number((end - column + 1) * kCellWidth) +
               "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + kPalette[fg] + "\">" + glyphs + "</text>\n";
      column = end + 1;
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace zent::pictures
