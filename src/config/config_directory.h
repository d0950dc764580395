// The user's configuration directory, where ZENT.CFG is looked for after the
// current directory and PATH, and where zent makes it when it is nowhere:
// $XDG_CONFIG_HOME/zent, by default ~/.config/zent.
#pragma once
#include <cstdint>
#include <string>

namespace zent::config {

// Its host path: $XDG_CONFIG_HOME/zent when that variable holds an absolute
// path, else $HOME/.config/zent; without HOME, the home directory of the
// user's account when the machine runs on the process's environment. Empty
// when there is no home directory.
std::string ConfigDirectoryPath();

// Makes the directory and whatever of its parents is missing, each new one
// mode 0700 (the user's settings are the user's own): 0, or the DOS code of
// what failed (5 when something that is no directory stands in the way).
uint16_t MakeConfigDirectory(const std::string& hostPath);

}  // namespace zent::config
