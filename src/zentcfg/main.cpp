// zentcfg: edits the Tools-menu entries of ZENT.CFG.
#include "entry/program_main.h"
#include "zentcfg/zentcfg_program.h"

int main(int argc, char** argv) {
  const zent::entry::ProgramInfo program{
      .name = "zentcfg",
      .version = "1.0",
      .summary = "Edits the three Tools-menu programs of zent and writes them to ZENT.CFG.",
      .badArgument = "Invalid Directory! - Aborting!",
  };
  return zent::entry::ProgramMain(program, argc, argv, zent::cfg::RunZentCfg);
}
