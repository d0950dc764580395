// zentcfg's body: start-up in its fixed order, the directory argument, and
// the hand-over to the configuration menu loop.
#pragma once
#include <string>
#include <vector>

namespace zent::cfg {

// Runs zentcfg on the current machine with its command-line arguments
// (without the program name) and returns the process exit code.
int RunZentCfg(const std::vector<std::string>& args);

// Changes to a directory argument: a leading "X:" selects the drive first,
// the rest (if any) becomes that drive's current directory. False on failure.
bool ChangeToDirectoryArgument(const std::string& argument);

}  // namespace zent::cfg
