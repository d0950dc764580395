// zent: tags files of the current directory and joins them into one output file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal_host.h"
#include "runtime/exit_chain.h"
#include "zent/startup.h"

int main(int argc, char** argv) {
  using namespace zent;
  if (!platform::StdioIsTerminal()) {
    std::fprintf(stderr, "zent: standard input and output must be a terminal\n");
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::Machine machine(platform::MakeTerminalHost());
  platform::MachineScope scope(machine);
  int code = app::RunZent(args);
  machine.Shutdown();
  std::string report = runtime::RunTimeErrorReport();
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return code;
}
