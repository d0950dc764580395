// Combine: the user tags files, and their text is appended, in tagging order,
// to the output file with CR LF line ends, blank lines and form feeds as set.
#pragma once
#include <string_view>

#include "runtime/text_file.h"

namespace zent::app {

void Combine();

// The line buffer of the combine and Print: lines are read in pieces of this
// many characters, and a longer line goes out whole, piece after piece.
constexpr size_t kLinePart = 255;

// Copies the lines of an open input text file onto the end of an open output
// text file by the text-file reading rules: every line whole, followed by CR LF.
void CopyLines(runtime::TextFile& in, runtime::TextFile& out);

// The skip test: true when a file of this extension (with its dot) is to be
// processed, that is when the extension occurs nowhere in the list of program
// and picture extensions.
bool ProcessExtension(std::string_view extension);

// The extension (from the last "." of the name part, at most 4 characters
// with the dot) of a tagged name, as the combine and print split it.
std::string_view ExtensionOf(std::string_view name);

}  // namespace zent::app
