// Running a child with the program swapped out: the image goes to the swap
// space, the DOS memory block shrinks to the resident part, COMSPEC runs, the
// block grows back and the image comes back.
#include "runner/swap_runner.h"

#include <string>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/exec/exec.h"
#include "platform/memory/dos_memory.h"
#include "runner/runner_state.h"
#include "runner/swap_image.h"
#include "runtime/exit_chain.h"
#include "toolkit/fatal_error.h"

namespace zent::runner {

namespace {

constexpr int16_t kNoSwapSpace = -5;
constexpr int16_t kSwapFailure = 1;
constexpr size_t kCommandText = 127;  // the path and the tail as built
constexpr size_t kExecPath = 63;      // what EXEC's NUL-terminated name holds
constexpr size_t kExecTail = 126;     // what the tail's length byte allows
constexpr int kLostImageExitCode = 1;
constexpr int kImageReadError = 100;  // the run time's disk read error

// The program cannot go on without its image in memory it owns: it ends at
// once, its exit procedures skipped. The swap file goes all the same: it
// holds the program's memory and nobody can use it once the program is gone.
[[noreturn]] void EndWithoutImage() {
  RemoveSwapFile();
  throw runtime::TerminateNow(kLostImageExitCode);
}

// An image that did not come back whole ends the program through the fatal
// error report, which names the cause; the host's memory still holds the
// program (no child ever shares it), so the exit procedures can run.
[[noreturn]] void ImageNotBack(const std::string& cause) {
  RemoveSwapFile();
  toolkit::FatalError(kImageReadError, "The program could not be read back: " + cause + " [RunSwapped]");
}

// The resident part's work: image out, block down, EXEC, block up, image in.
int16_t SwapAndExec(std::string_view path, std::string_view tail) {
  if (!WriteSwapImage()) return kSwapFailure;
  uint16_t fullBlock = platform::ProgramBlockParagraphs();
  if (platform::ResizeBlock(kResidentParagraphs) != platform::doserr::kOk) {
    if (std::string cause = ReadSwapImage(); !cause.empty()) ImageNotBack(cause);
    return kSwapFailure;
  }
  std::string execPath(path.substr(0, kExecPath));
  std::string execTail(tail.substr(0, kExecTail));
  // The child's own exit code is not asked for.
  auto status = static_cast<int16_t>(platform::DosExec(execPath, execTail));
  if (platform::ResizeBlock(fullBlock) != platform::doserr::kOk) EndWithoutImage();
  if (std::string cause = ReadSwapImage(); !cause.empty()) ImageNotBack(cause);
  return status;
}

}  // namespace

int16_t RunSwapped(std::string_view command, std::string_view swapFileName) {
  if (!AcquireSwapSpace(swapFileName)) return kNoSwapSpace;
  runtime::Text<kCommandText> path = platform::GetEnv("COMSPEC");
  runtime::Text<kCommandText> tail;
  if (!command.empty()) {
    tail = "/C ";
    tail += command;
  }
  int16_t status = SwapAndExec(path, tail);
  ReleaseSwapSpace();
  return status;
}

}  // namespace zent::runner
