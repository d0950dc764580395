// The combine's two text files, held for the whole run so that the exit
// handler can close them: the output file and the current input file (with
// its 10241-byte buffer).
#pragma once
#include "runtime/text_file.h"

namespace zent::app {

constexpr size_t kCombineInputBuffer = 10241;

runtime::TextFile& CombineOutput();
runtime::TextFile& CombineInput();
// Closes both, ignoring any error.
void CloseCombineFiles();

}  // namespace zent::app
