// The program a command names, found as the user's shell finds it: a bare
// name in each directory of PATH only, never in the current directory (a
// program planted there must not run); a name written as a DOS path
// (.\TOOL.EXE, C:\BIN\TOOL) in that directory only. A DOS program name
// (.EXE, .COM, .BAT) that names no host file stands for the host program of
// the same name without the extension, which may also lie in the directory of
// the running program (so ZENTCFG.EXE runs zentcfg).
#pragma once
#include <string>
#include <string_view>

namespace zent::platform {

// The host path of the program `word` names: a DOS path in its own
// directory; a bare name along `dosPathList` (DOS directories joined by
// ";"), the name without its DOS program extension last in `ownDirectory` (a
// host directory). Empty when nothing matches, for a word with "/" (a host
// path the shell runs as it stands), and for a bare name without an
// extension that the shell runs itself (exit, cd, ...).
std::string LookUpProgram(std::string_view word, std::string_view dosPathList, const std::string& ownDirectory);

// The host directory of the running program.
std::string OwnDirectory();

// Text as one word for a POSIX shell, in single quotes.
std::string ShellQuoted(std::string_view text);

}  // namespace zent::platform
