// What the quick view shows of a text file: its first five lines by the
// text-file reading rules, each cut to the width of the view. A text that is
// valid UTF-8 and holds characters beyond ASCII shows them as their CP437
// glyphs; any other shows its bytes as they are.
#pragma once
#include <string>
#include <vector>

#include "runtime/text_file.h"

namespace zent::app {

constexpr int kViewLines = 5;
constexpr size_t kViewWidth = 78;

// Reads up to kViewLines lines from an open file (fewer at its end), in CP437.
std::vector<std::string> ReadViewLines(runtime::TextFile& file);

}  // namespace zent::app
