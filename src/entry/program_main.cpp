#include "entry/program_main.h"

#include <cstdio>
#include <memory>

#include "platform/host/terminal/terminal_host.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"

namespace zent::entry {

namespace {
constexpr int kBadOptionExit = 2;
constexpr int kNoTerminalExit = 1;
}  // namespace

int ProgramMain(const ProgramInfo& program, int argc, char** argv,
                const std::function<int(const std::vector<std::string>&)>& body) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::kHelp: std::fputs(UsageText(program).c_str(), stdout); return 0;
    case CommandLine::Action::kVersion: std::fputs(VersionText(program).c_str(), stdout); return 0;
    case CommandLine::Action::kBadOption:
      std::fputs(BadOptionText(program, line.badOption).c_str(), stderr);
      return kBadOptionExit;
    case CommandLine::Action::kRun: break;
  }
  if (!platform::StdioIsTerminal()) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program.name.c_str());
    return kNoTerminalExit;
  }
  std::unique_ptr<platform::Host> host;
  try {
    host = platform::MakeTerminalHost();
  } catch (const platform::TerminalUnusable& unusable) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), unusable.what());
    return kNoTerminalExit;
  }
  platform::Machine machine(std::move(host));
  platform::MachineScope scope(machine);
  int code = body(line.operands);
  machine.Shutdown();
  std::string report = runtime::RunTimeErrorReport();
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return code;
}

}  // namespace zent::entry
