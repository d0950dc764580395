// zentcfg: edits the Tools-menu entries of ZENT.CFG.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal_host.h"
#include "runtime/exit_chain.h"
#include "zentcfg/zentcfg_program.h"

int main(int argc, char** argv) {
  using namespace zent;
  if (!platform::StdioIsTerminal()) {
    std::fprintf(stderr, "zentcfg: standard input and output must be a terminal\n");
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::Machine machine(platform::MakeTerminalHost());
  platform::MachineScope scope(machine);
  int code = cfg::RunZentCfg(args);
  machine.Shutdown();
  std::string report = runtime::RunTimeErrorReport();
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return code;
}
