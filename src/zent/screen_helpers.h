// Small screen services the main program's operations share: the direct
// screen writer, the status line, the help line, the error dialog and beep.
#pragma once
#include <cstdint>
#include <string_view>

namespace zent::app {

// Writes the characters straight into video memory from (column, row) with one
// attribute; no cursor movement, no window, and a text that runs past the end
// of a row continues on the next.
void WriteAt(std::string_view text, int column, int row, uint8_t attr);
// The mask at column 28 and the tagged count at column 51 of row 1.
void ShowStatus();
// A help line at column 2 of helpRow in the data-entry text colour, padded
// with blanks to at least `width` characters.
void WriteHelpLine(std::string_view text, size_t width = 75);
// The error dialog: a tone, then "ERROR" <operation>; TYPE: <kind> until a key.
void ShowError(std::string_view operation, std::string_view kind);
void ErrorBeep();

}  // namespace zent::app
