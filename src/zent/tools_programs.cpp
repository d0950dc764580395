/*
 * Accepts a command with a dot at once, refuses a blank one, and otherwise looks its first word up
 * along PATH.
 */
#include "zent/tools_programs.h"

#include <string>

#include "platform/exec/environment.h"
#include "platform/exec/program_lookup.h"

namespace zent::app {

bool ProgramsOffered(std::string_view command) {
  if (command.find('.') != std::string_view::npos) return true;
  size_t start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  size_t end = command.find_first_of(" \t", start);
  // For "  vim -R" start is 2 and end is 5, so the word is "vim"; without a blank after it, npos
  // takes the rest.
  std::string word(command.substr(start, end == std::string_view::npos ? end : end - start));
  // "/" separates a typed path as "\" does.
  for (char& c : word)
    if (c == '/') c = '\\';
  return !platform::LookUpProgram(word, platform::GetEnv("PATH"), platform::OwnDirectory()).empty();
}

}  // namespace zent::app
