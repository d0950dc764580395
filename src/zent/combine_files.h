// The combine's two text files, held for the whole run so that the exit
// handler can close them: the output file and the current input file.
#pragma once
#include "runtime/text_file.h"

namespace zent::app {

// Large enough that a file is read in as few pieces as cat reads it.
constexpr size_t kCombineInputBuffer = 128 * 1024;
// The output is flushed after each input file and when it is closed; a large
// buffer keeps the copy from writing in little pieces.
constexpr size_t kCombineOutputBuffer = 64 * 1024;

runtime::TextFile& CombineOutput();
runtime::TextFile& CombineInput();
// Closes both, ignoring any error.
void CloseCombineFiles();

}  // namespace zent::app
