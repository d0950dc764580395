/*
 * Either throws a failure code as a RunError or leaves it for IOResult, as the machine's checking
 * flag says.
 */
#include "runtime/io_result.h"

#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"

namespace zent::runtime {
using detail::Io;

uint16_t IOResult() {
  uint16_t code = Io().inOutRes;
  Io().inOutRes = 0;
  return code;
}

bool IoChecking() { return Io().checking; }

IoCheckScope::IoCheckScope(bool checking) : previous_(Io().checking) { Io().checking = checking; }
IoCheckScope::~IoCheckScope() { Io().checking = previous_; }

uint8_t& FileMode() { return Io().fileMode; }

namespace detail {

IoState& Io() { return platform::Unit<IoState>(); }

bool IoBlockedSlow(IoState& io) {
  uint16_t pending = io.inOutRes;
  if (io.checking) {
    // Cleared before the throw, so the same code does not block file operations in the exit
    // procedures that run next.
    io.inOutRes = 0;
    RunErrorHalt(pending);
  }
  return true;
}

bool IoFailSlow(IoState& io, uint16_t code) {
  if (io.checking) RunErrorHalt(code);
  io.inOutRes = code;
  return true;
}

}  // namespace detail
}  // namespace zent::runtime
