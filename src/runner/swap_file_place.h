// Where the swap file goes. A bare name lies in the user's runtime directory
// ($XDG_RUNTIME_DIR, else $TMPDIR, else /tmp): no swap file is left among the
// user's files, and the current directory need not be writable. A name with
// a drive or a directory lies where it says.
#pragma once
#include <string>
#include <string_view>

namespace zent::runner {

struct SwapFilePlace {
  std::string dosPath;         // the file as the DOS services name it; empty: its directory lies on no drive
  char drive = 0;              // the drive it lies on
  std::string hostDirectory;   // the runtime directory, for a bare name; else empty
  std::string shownDirectory;  // the directory as the user is told of it
};

SwapFilePlace PlaceSwapFile(std::string_view name);

// The user's runtime directory as the program's environment names it.
std::string RuntimeDirectory();

}  // namespace zent::runner
