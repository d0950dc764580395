// The command line both programs take: options first read without a
// terminal, then the directory argument handed to the program itself.
#pragma once
#include <string>
#include <vector>

namespace zent::entry {

// What a program is called and how its help describes it.
struct ProgramInfo {
  std::string name;         // "zent"
  std::string version;      // "3.0"
  std::string summary;      // one line: what the program does
  std::string badArgument;  // what a directory it cannot change to shows
  // The environment settings the program reads, as named in --help
  // ("ZENT_DRIVES", "ZENT_LPT1", "NO_COLOR", "TERM", "ESCDELAY", "SHELL"), in order.
  std::vector<std::string> settings;
};

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kBadOption } action = Action::kRun;
  // The arguments that are not options, in order (the program looks at the first).
  std::vector<std::string> operands;
  // The option that was not understood (kBadOption).
  std::string badOption;
};

// Reads the arguments (without the program name): -h/--help and -V/--version
// (the first option decides), "--" ends the options, a lone "-" is an operand.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The texts printed for --help and --version, and the one line for an
// option that was not understood.
std::string UsageText(const ProgramInfo& program);
std::string VersionText(const ProgramInfo& program);
std::string BadOptionText(const ProgramInfo& program, const std::string& option);

}  // namespace zent::entry
