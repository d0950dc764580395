// zent: tags files of the current directory and joins them into one output file.
#include "entry/program_main.h"
#include "zent/startup.h"

int main(int argc, char** argv) {
  const zent::entry::ProgramInfo program{
      .name = "zent",
      .version = ZENT_PROGRAM_VERSION,
      .summary =
          "Tags text files of a directory and joins them into one output file; prints\n"
          "them, and copies, moves, renames and deletes them in a small file manager.",
      .badArgument = "Invalid Directory or Command!",
      .settings = {"ZENT_DRIVES", "ZENT_LPT1", "NO_COLOR", "TERM", "ESCDELAY", "SHELL"},
  };
  return zent::entry::ProgramMain(program, argc, argv, zent::app::RunZent);
}
