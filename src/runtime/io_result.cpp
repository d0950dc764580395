#include "runtime/io_result.h"

#include "platform/machine.h"
#include "runtime/exit_chain.h"

namespace zent::runtime {
namespace {

struct IoState {
  uint16_t inOutRes = 0;
  bool checking = true;
  uint8_t fileMode = 2;
};

IoState& Io() { return platform::Unit<IoState>(); }

}  // namespace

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

bool IoBlocked() {
  uint16_t pending = Io().inOutRes;
  if (pending == 0) return false;
  if (Io().checking) {
    Io().inOutRes = 0;
    RunErrorHalt(pending);
  }
  return true;
}

bool IoFail(uint16_t code) {
  if (code == 0) return false;
  if (Io().checking) RunErrorHalt(code);
  Io().inOutRes = code;
  return true;
}

}  // namespace detail
}  // namespace zent::runtime
