// zent's body: start-up in its fixed order, the directory argument, and the
// hand-over to the main menu.
#pragma once
#include <string>
#include <vector>

namespace zent::app {

// Runs zent on the current machine with its command-line arguments (without
// the program name) and returns the process exit code.
int RunZent(const std::vector<std::string>& args);

// The prompt entry children inherit: "PROMPT=[ZENT] Type "EXIT" to Return!$_"
// followed by the user's own PROMPT value.
std::string BuildChildPrompt(const std::string& userPrompt);

// Changes to a directory argument: a leading "X:" selects the drive first,
// the rest (if any) becomes that drive's current directory. False on failure.
bool ChangeToArgument(const std::string& argument);

}  // namespace zent::app
