// I/O results as the run time reports them: with checking on (the default)
// a failed file operation is a fatal run-time error carrying the DOS or
// run-time code; with checking off the code waits in IOResult, and every
// file operation does nothing until IOResult has been called.
#pragma once
#include <cstdint>

namespace zent::runtime {

// Run-time I/O codes beside the DOS ones (2, 3, 4, 5, ...).
namespace ioerr {
constexpr uint16_t kOk = 0, kReadPastEnd = 100, kShortWrite = 101, kNotAssigned = 102, kNotOpen = 103,
                   kNotOpenForInput = 104, kNotOpenForOutput = 105;
}

// The code of the last failed operation (0 when none), cleared by the call.
uint16_t IOResult();

// Whether failures are fatal (checking on) or left in IOResult.
bool IoChecking();

// Turns checking on or off for its lifetime, like {$I-} ... {$I+} around a
// block; the previous setting comes back when it ends.
class IoCheckScope {
 public:
  explicit IoCheckScope(bool checking);
  ~IoCheckScope();
  IoCheckScope(const IoCheckScope&) = delete;
  IoCheckScope& operator=(const IoCheckScope&) = delete;

 private:
  bool previous_;
};

// The access mode with which Reset opens files of records and untyped files:
// 0 read, 1 write, 2 read and write (the default). Text files ignore it.
uint8_t& FileMode();

// Runs a file operation with checking off and answers its I/O result (0 when
// it worked), for the failures a program reports itself.
template <class Op>
uint16_t TryIo(Op op) {
  IoCheckScope unchecked(false);
  op();
  return IOResult();
}

namespace detail {
// The I/O state of one run (kept in its machine).
struct IoState {
  uint16_t inOutRes = 0;
  bool checking = true;
  uint8_t fileMode = 2;
};
IoState& Io();

// Raises or keeps a failure code that is not 0; see IoFail.
bool IoFailSlow(IoState& io, uint16_t code);
// A failure waits: raise it (checking on) or report the operation blocked.
bool IoBlockedSlow(IoState& io);

// Called first by every file operation. A failure still waiting in IOResult
// stops the operation: with checking off it does nothing (true), with checking
// on that waiting code is raised now, as the checking code after an
// operation does.
inline bool IoBlocked(IoState& io) { return io.inOutRes != 0 && IoBlockedSlow(io); }
inline bool IoBlocked() { return IoBlocked(Io()); }
// Reports a failure: raises RunError when checking is on, else keeps the
// code for IOResult. Returns true when `code` is a failure.
inline bool IoFail(IoState& io, uint16_t code) { return code != 0 && IoFailSlow(io, code); }
inline bool IoFail(uint16_t code) { return code != 0 && IoFailSlow(Io(), code); }
}  // namespace detail

}  // namespace zent::runtime
