/*
 * Sorts a program's arguments into one action plus its operands, and builds the texts that answer
 * the actions other than a run. Parsing prints nothing and reports a bad option only through the
 * returned action, so the caller chooses the stream and the exit code. The help text takes its
 * wording from the program's description and its settings section from a table shared by all
 * programs.
 */
#include "entry/command_line.h"

namespace zent::entry {

namespace {

// The help lines of each environment setting a program may read.
struct SettingHelp {
  // Compared exactly, case included, with the names a program lists in its settings.
  const char* name;
  // Complete help lines, each with its own newline, since they are joined without separators.
  const char* lines;
};
// clang-format off
constexpr SettingHelp kSettingHelp[] = {
    {"ZENT_DRIVES", "  ZENT_DRIVES    more drives than C: (the root /), e.g. \"D=/mnt/usb;E=/srv\"\n"},
    {"ZENT_LPT1",   "  ZENT_LPT1      the printer: a device or file (default /dev/lp0), or\n"
                    "                 \"|command\" to hand each print run to a spooler as one\n"
                    "                 job, e.g. \"|lp\"\n"},
    {"NO_COLOR",    "  NO_COLOR       when set, the screen is monochrome\n"},
    {"TERM",        "  TERM           the terminal type, looked up in terminfo\n"},
    {"ESCDELAY",    "  ESCDELAY       milliseconds an Esc waits for the rest of a key (25; over\n"
                    "                 ssh 100)\n"},
    {"SHELL",       "  SHELL          the shell that children run under when COMSPEC is unset\n"},
};
// clang-format on

std::string SettingsText(const std::vector<std::string>& settings) {
  std::string text;
  // The program's list drives the outer loop, so the help follows its order and not the table's. A
  // name missing from the table adds nothing.
  for (const std::string& name : settings) {
    for (const SettingHelp& help : kSettingHelp) {
      if (name == help.name) text += help.lines;
    }
  }
  return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // The size test makes an empty argument and a lone "-" operands.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.operands.push_back(arg);
      continue;
    }
    // Tested before the check for a decided action, so that in "-h -- -x" the "--" still counts
    // and "-x" becomes an operand.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Once an option has decided, later ones are skipped but operands are still collected: "-h -x"
    // stays kHelp, while "-x -h" is kBadOption with "-x".
    if (line.action != CommandLine::Action::kRun) continue;
    if (arg == "-h" || arg == "--help") {
      line.action = CommandLine::Action::kHelp;
    } else if (arg == "-V" || arg == "--version") {
      line.action = CommandLine::Action::kVersion;
    } else {
      line.action = CommandLine::Action::kBadOption;
      line.badOption = arg;
    }
  }
  return line;
}

std::string UsageText(const ProgramInfo& program) {
  const std::string& n = program.name;
  return "Usage: " + n + " [OPTION]... [DIRECTORY]\n" + program.summary +
         "\n"
         "\n"
         "  DIRECTORY      change to this directory first, as a DOS path (DOCS,\n"
         "                 D:\\DOCS, or D: for that drive alone); one that cannot\n"
         "                 be reached shows \"" +
         program.badArgument +
         "\"\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the name and version and exit\n"
         "  --             end the options; what follows is the directory\n"
         "\n"
         "Platform settings (environment):\n" +
         SettingsText(program.settings) +
         "\n"
         "See " +
         n + "(1) for the keys, ZENT.CFG and the DOS view of the files.\n";
}

std::string VersionText(const ProgramInfo& program) { return program.name + " " + program.version + "\n"; }

std::string BadOptionText(const ProgramInfo& program, const std::string& option) {
  return program.name + ": unknown option '" + option + "' (try '" + program.name + " --help')\n";
}

}  // namespace zent::entry
