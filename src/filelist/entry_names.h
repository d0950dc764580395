// The two names of a listed entry: the DOS name the list holds and the name
// the file has on the host.
#pragma once
#include <string>

namespace zent::filelist {

// The DOS name of the entry at a 1-based position, a directory's without its
// marker and brackets ("..", "DOCS", "README.TXT").
std::string EntryDosName(int position);

// The host name of that entry in CP437 glyphs, as names are shown; empty
// where there is none ("..", an entry gone meanwhile).
std::string EntryHostName(int position);

}  // namespace zent::filelist
