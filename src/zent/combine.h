// Combine: the user tags files, and their text is appended, in tagging order,
// to the output file with CR LF line ends, blank lines and form feeds as set.
// The output is opened once for the whole run and every file is written
// through that handle; on a file the output is flushed after each input
// file, so that what exists on disk if the program dies is the old content
// (Append) or nothing (Overwrite), then whole files, then at most a part of
// the file being copied.
#pragma once

#include "runtime/text_file.h"

namespace zent::app {

void Combine();

// The line buffer of the combine and Print: lines are read in pieces of this
// many characters, and a longer line goes out whole, piece after piece.
constexpr size_t kLinePart = 255;

// Copies the lines of an open input text file onto the end of an open output
// text file by the text-file reading rules: every line whole, followed by CR LF.
void CopyLines(runtime::TextFile& in, runtime::TextFile& out);

}  // namespace zent::app
