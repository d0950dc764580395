// zentcfg: edits the Tools-menu entries of ZENT.CFG.
#include "entry/program_main.h"
#include "zentcfg/zentcfg_program.h"

// Passes RunZentCfg to ProgramMain as the body to run and returns its result as the exit code;
// badArgument repeats the wording StartUp shows for a bad directory.
int main(int argc, char** argv) {
  const zent::entry::ProgramInfo program{
      .name = "zentcfg",
      .version = ZENT_PROGRAM_VERSION,
      .summary = "Edits the three Tools-menu programs of zent and writes them to ZENT.CFG.",
      .badArgument = "Invalid Directory! - Aborting!",
      .settings = {"ZENT_DRIVES", "NO_COLOR", "TERM", "ESCDELAY"},
  };
  return zent::entry::ProgramMain(program, argc, argv, zent::cfg::RunZentCfg);
}
