/*
 * Turns a swap file name into a DOS path, a drive letter and a directory to show the user. A name
 * with a colon or slash is kept as given, while a bare one is joined to the runtime directory
 * after its translation to a DOS path.
 */
#include "runner/swap_file_place.h"

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"

namespace zent::runner {

namespace {

char Upper(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter; }

// A host directory named by a variable: an absolute path, else nothing.
std::string AbsoluteValue(std::string_view name) {
  std::string value = platform::GetEnv(name);
  // A relative value counts as unset, so RuntimeDirectory goes on to the next variable.
  return !value.empty() && value.front() == '/' ? value : std::string();
}

}  // namespace

std::string RuntimeDirectory() {
  for (std::string_view name : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (std::string value = AbsoluteValue(name); !value.empty()) return value;
  return "/tmp";
}

SwapFilePlace PlaceSwapFile(std::string_view name) {
  SwapFilePlace place;
  if (name.find_first_of(":\\/") != std::string_view::npos) {
    place.dosPath = name;
    place.drive = name.size() >= 2 && name[1] == ':' ? Upper(name[0]) : platform::GetCurrentDrive();
    size_t cut = name.find_last_of(":\\/");
    // The separator stays: "C:\TMP\SWAP" shows "C:\TMP\" and "D:SWAP" shows "D:".
    place.shownDirectory = std::string(name.substr(0, cut + 1));
    return place;
  }
  place.hostDirectory = RuntimeDirectory();
  while (place.hostDirectory.size() > 1 && place.hostDirectory.back() == '/') place.hostDirectory.pop_back();
  place.shownDirectory = place.hostDirectory;
  std::string directory = platform::DosPathOf(place.hostDirectory);
  // The empty dosPath signals failure, with shownDirectory already set for the message.
  if (directory.empty()) return place;
  place.drive = Upper(directory.front());
  place.dosPath = directory + (directory.back() == '\\' ? "" : "\\") + std::string(name);
  return place;
}

}  // namespace zent::runner
