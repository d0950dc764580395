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

namespace detail {
// Called first by every file operation. A failure still waiting in IOResult
// stops the operation: with checking off it does nothing (true), with checking
// on that waiting code is raised now, as the checking code after an
// operation does.
bool IoBlocked();
// Reports a failure: raises RunError when checking is on, else keeps the
// code for IOResult. Returns true when `code` is a failure.
bool IoFail(uint16_t code);
}  // namespace detail

}  // namespace zent::runtime
