// The search for ZENT.CFG: the current directory, each PATH directory in
// order, then the user's configuration directory.
#pragma once
#include <string>

#include "config/config_place.h"

namespace zent::config {

struct LocatedConfig {
  std::string name;   // the name as tested: "ZENT.CFG", a PATH entry joined with it, or the configuration directory's
  std::string shown;  // its full path as the programs show it
  ConfigPlace place;  // empty when the file is nowhere
  // Why the place is empty where its directory could not be opened (DOS
  // error code: 3 no such directory, 4 no descriptor left, 5 no access).
  uint16_t openError = 3;
};

LocatedConfig FindConfig();

// The file's name and place in the user's configuration directory, whether
// or not it is there; an empty place when there is no such directory.
LocatedConfig ConfigDirectoryFile();

}  // namespace zent::config
