// The body both programs' main functions share: the command line, the check
// for a terminal, the machine on the terminal back end, and the run time's
// own error report after the run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "entry/command_line.h"

namespace zent::entry {

// Runs the program's body with its directory operands on a terminal machine
// and returns the process exit code. Help, version and a bad option are
// answered on standard output or standard error without a terminal
// (exit 0, 0 and 2; help or version that cannot be written: 1); without a
// terminal a run ends with exit code 1.
int ProgramMain(const ProgramInfo& program, int argc, char** argv,
                const std::function<int(const std::vector<std::string>&)>& body);

}  // namespace zent::entry
