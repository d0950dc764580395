#include "runtime/exit_chain.h"

#include <new>

#include "platform/machine/machine.h"

namespace zent::runtime {

namespace {
constexpr int kHeapOverflow = 203;  // the run time's heap overflow error
}  // namespace

RunError::RunError(int code, std::string where)
    : code_(code), where_(std::move(where)), message_("Runtime error " + std::to_string(code)) {
  if (!where_.empty()) message_ += " " + where_;
}

ExitState& Exit() { return platform::Unit<ExitState>(); }

ExitProc InstallExitProc(ExitProc proc) {
  ExitProc previous = std::move(Exit().exitProc);
  Exit().exitProc = std::move(proc);
  return previous;
}

void RunErrorHalt(int code, const std::string& where) { throw RunError(code, where); }
void Halt(int code) { throw HaltRequest(code); }

int RunProgram(const std::function<void()>& body) {
  ExitState& state = Exit();
  try {
    body();
  } catch (const RunError& e) {
    state.exitCode = e.Code();
    state.errorAddr = true;
  } catch (const HaltRequest& h) {
    state.exitCode = h.Code();
  } catch (const TerminateNow& t) {
    return t.Code();
  } catch (const std::bad_alloc&) {
    // Memory the host would not give (a container's growth under a limit):
    // the run time's heap error, through the exit procedures like any other.
    state.exitCode = kHeapOverflow;
    state.errorAddr = true;
  }
  // The chain: each procedure is taken off before it runs, as the run time
  // does, so a procedure that fails does not run twice.
  while (state.exitProc) {
    ExitProc proc = std::move(state.exitProc);
    state.exitProc = nullptr;
    try {
      proc();
    } catch (const RunError& e) {
      // A fatal error inside an exit procedure: the run time reports it and
      // the remaining procedures are skipped.
      state.exitCode = e.Code();
      state.errorAddr = true;
      break;
    } catch (const HaltRequest& h) {
      state.exitCode = h.Code();
    } catch (const TerminateNow& t) {
      return t.Code();
    } catch (const std::bad_alloc&) {
      state.exitCode = kHeapOverflow;
      state.errorAddr = true;
      break;
    }
  }
  return state.exitCode;
}

std::string RunTimeErrorReport() {
  const ExitState& state = Exit();
  return state.errorAddr ? "Runtime error " + std::to_string(state.exitCode) : std::string();
}

void Delay(int ms) { platform::CurrentMachine().Delay(ms); }

}  // namespace zent::runtime
