/*
 * Takes a program from its arguments to its exit code in stages, each of which can end the run
 * early. Help, version and bad options are answered before the terminal is touched, so they also
 * work in a pipe. Then the host is made and moved into the machine, the body runs within the
 * machine's scope, and the machine is shut down before any run-time error is reported.
 */
#include "entry/program_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/host/terminal/terminal_host.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"

namespace zent::entry {

namespace {
constexpr int kBadOptionExit = 2;
constexpr int kNoTerminalExit = 1;
constexpr int kWriteFailedExit = 1;

// Writes --help or --version to standard output; a text that could not be
// written whole (a full disk, a closed pipe) is named on standard error and
// the exit status says so.
int PrintInformation(const ProgramInfo& program, const std::string& text, const char* what) {
  // Cleared so that an older error is not named as the cause; if it is still 0 after a failure,
  // the message says "write error".
  errno = 0;
  bool written = std::fputs(text.c_str(), stdout) >= 0;
  // fputs may only fill the buffer, so a full disk can first show at the flush. The flush stands
  // first in the condition and so runs even when fputs failed.
  written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
  if (written) return 0;
  const int cause = errno;
  std::fprintf(stderr, "%s: cannot write the %s: %s\n", program.name.c_str(), what,
               cause != 0 ? std::strerror(cause) : "write error");
  return kWriteFailedExit;
}

constexpr int kNoMemoryExit = 1;
}  // namespace

int ProgramMain(const ProgramInfo& program, int argc, char** argv,
                const std::function<int(const std::vector<std::string>&)>& body) {
  // Skips the program name in argv[0], so argc must be at least 1.
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::kHelp: return PrintInformation(program, UsageText(program), "help");
    case CommandLine::Action::kVersion: return PrintInformation(program, VersionText(program), "version");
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
  // An optional lets the machine be built inside the try block and still outlive it.
  std::optional<platform::Machine> machine;
  try {
    machine.emplace(std::move(host));
  } catch (const platform::HeapReservationError& error) {
    // The terminal is back as it was found: the host went with the machine.
    std::fprintf(stderr, "%s: cannot reserve the %zu MiB of memory its heap needs (is ulimit -v too small?)\n",
                 program.name.c_str(), (error.Bytes() + (1u << 20) - 1) >> 20);
    return kNoMemoryExit;
  }
  // Declared after the machine, so the scope ends before the machine is destroyed.
  platform::MachineScope scope(*machine);
  int code = body(line.operands);
  machine->Shutdown();
  // The report goes to standard error only; the exit code remains the one the body returned.
  std::string report = runtime::RunTimeErrorReport();
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return code;
}

}  // namespace zent::entry
