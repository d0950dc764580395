// The environment every child inherits: a copy of the program's own block
// whose first entry is the given PROMPT entry.
#pragma once
#include <string_view>

namespace zent::runner {

// Builds the copy (the old block's size + 256 bytes, taken from the heap) and
// installs it as the program's environment: `promptEntry` first, then the old
// entries without the old PROMPT (each cut to 255 characters), the closing
// NUL and what followed the list in the old block. With too little heap it
// writes "Insufficient memory" at the cursor and ends the program with exit
// code 0 through the exit procedures.
void InstallChildEnvironment(std::string_view promptEntry);

}  // namespace zent::runner
