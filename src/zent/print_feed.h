// One file's text to the printer: read in large pieces by the text-file
// reading rules (every line whole, ended by CR LF) and sent in blocks. Esc
// typed while the file prints stops the run after the current line (at once
// when the printer is taking nothing); other keys typed meanwhile are taken
// by the run.
#pragma once
#include "runtime/text_file.h"

namespace zent::app {

// The input buffer of a file being printed, and the size of the blocks sent.
constexpr size_t kPrintInputBuffer = 256 * 1024;
constexpr size_t kPrintBlock = 256 * 1024;

enum class PrintOutcome { kPrinted, kStopped, kPrinterFailed };

// Prints the rest of an open file.
PrintOutcome PrintText(runtime::TextFile& file);

}  // namespace zent::app
