/*
 * Gives each program a sorted directory of its built pictures and paints one of them by name.
 * Names go through LibraryKey both when a directory is filled and when it is searched, so case,
 * trailing blanks and anything past the eighth character make no difference. PopLibMem searches
 * only the library its caller passes in, and each of the two libraries is made on first request.
 */
#include "ui/screen_library.h"

#include <algorithm>

#include "runtime/cp437_case.h"
#include "toolkit/fatal_error.h"
#include "ui/pictures.h"

namespace zent::ui {

constexpr size_t kNameLength = 8;

std::string LibraryKey(std::string_view name) {
  std::string key = runtime::UpperCase(name.substr(0, std::min(name.size(), kNameLength)));
  // OPTBOX gets two blanks; an empty name becomes eight blanks.
  key.resize(kNameLength, ' ');
  return key;
}

ScreenLibrary::ScreenLibrary(std::vector<const Picture*> pictures) {
  for (const Picture* picture : pictures) directory_.push_back({LibraryKey(picture->name), picture});
  std::sort(directory_.begin(), directory_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

const Picture* ScreenLibrary::Find(std::string_view name) const {
  std::string key = LibraryKey(name);
  // The search stops at the first key not less than the wanted one, so equality is still to be
  // checked: VUE would stop at VUEWIN.
  auto it = std::lower_bound(directory_.begin(), directory_.end(), key,
                             [](const Entry& entry, const std::string& k) { return entry.key < k; });
  return it != directory_.end() && it->key == key ? it->picture : nullptr;
}

std::vector<std::string> ScreenLibrary::Keys() const {
  std::vector<std::string> keys;
  for (const Entry& entry : directory_) keys.push_back(entry.key);
  return keys;
}

const ScreenLibrary& ZentLibrary() {
  // The directory keeps bare pointers; the pictures stay in the static map of pictures.cpp, whose
  // elements do not move when others are added.
  static const ScreenLibrary library({&CoprNotePicture(), &ZnMainPicture(), &OptBoxPicture(), &VueWinPicture()});
  return library;
}

const ScreenLibrary& ZentCfgLibrary() {
  static const ScreenLibrary library({&CfgMainPicture(), &ExpDataPicture(), &ZnExHlpPicture()});
  return library;
}

void PopLibMem(const ScreenLibrary& library, std::string_view name) {
  const Picture* picture = library.Find(name);
  if (picture == nullptr)
    toolkit::FatalError(2, "ERROR: Screen " + LibraryKey(name) + " not found in linked screen library [PopLibMem]");
  ShowPicture(*picture);
}

}  // namespace zent::ui
