// The combine's two text files, held for the whole run so that the exit
// handler can close them: the output file and the current input file (with
// its 10241-byte buffer).
#pragma once
#include "runtime/text_file.h"

namespace zent::app {

constexpr size_t kCombineInputBuffer = 10241;
// The output is flushed when it is closed or reopened for the next file; a
// large buffer keeps the copy from writing in little pieces.
constexpr size_t kCombineOutputBuffer = 64 * 1024;

runtime::TextFile& CombineOutput();
runtime::TextFile& CombineInput();
// Closes both, ignoring any error.
void CloseCombineFiles();

}  // namespace zent::app
