// The linked screen libraries: each program's prepared pictures, looked up by
// name and painted with PopLibMem.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/picture.h"

namespace zent::ui {

// The library key of a name: cut to 8 characters, upper-cased (CP437), padded with blanks.
std::string LibraryKey(std::string_view name);

// A program's pictures, looked up by key (the directory is kept in sorted order).
class ScreenLibrary {
 public:
  explicit ScreenLibrary(std::vector<const Picture*> pictures);
  // The picture of that name, or nullptr.
  const Picture* Find(std::string_view name) const;
  // The keys in directory order.
  std::vector<std::string> Keys() const;

 private:
  struct Entry {
    std::string key;
    const Picture* picture;
  };
  std::vector<Entry> directory_;
};

// zent's library (COPRNOTE, OPTBOX, VUEWIN, ZNMAIN) and zentcfg's (CFGMAIN, EXPDATA, ZNExHlp).
const ScreenLibrary& ZentLibrary();
const ScreenLibrary& ZentCfgLibrary();

// Paints the named picture as ShowPicture does (running its menu, if it has
// one). A name missing from the library is the toolkit's fatal error 2.
void PopLibMem(const ScreenLibrary& library, std::string_view name);

}  // namespace zent::ui
