// The run time's exit-procedure chain, exit code and error address, and the
// fatal run-time error that ends a program through that chain.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace zent::runtime {

// A fatal run-time error: travels as an exception to the program's entry,
// which runs the exit chain with this number as the exit code.
class RunError : public std::exception {
 public:
  explicit RunError(int code, std::string where = {});
  int Code() const { return code_; }
  const std::string& Where() const { return where_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int code_;
  std::string where_;
  std::string message_;
};

// A normal end (Halt): unwinds to the program's entry, which runs the chain.
class HaltRequest : public std::exception {
 public:
  explicit HaltRequest(int code) : code_(code) {}
  int Code() const { return code_; }
  const char* what() const noexcept override { return "halt"; }

 private:
  int code_;
};

// An immediate end that skips the exit procedures (DOS function 4Ch from deep inside).
class TerminateNow : public std::exception {
 public:
  explicit TerminateNow(int code) : code_(code) {}
  int Code() const { return code_; }
  const char* what() const noexcept override { return "terminate"; }

 private:
  int code_;
};

using ExitProc = std::function<void()>;

// The exit state of the current run (kept in the current machine).
struct ExitState {
  ExitProc exitProc;  // head of the chain; each procedure calls the one it replaced
  int exitCode = 0;
  bool errorAddr = false;  // set by a fatal run-time error
};

ExitState& Exit();

// Installs a procedure at the head of the chain and returns the previous head.
// A procedure passes control on by making the one it replaced the head again
// (Exit().exitProc = previous); RunProgram then runs that one next.
ExitProc InstallExitProc(ExitProc proc);

// Raises a fatal run-time error (throws RunError).
[[noreturn]] void RunErrorHalt(int code, const std::string& where = {});
// Ends the program normally with an exit code (throws HaltRequest).
[[noreturn]] void Halt(int code = 0);

// Runs `body` as the program's main block: a RunError or Halt ends it, then the
// exit chain runs (the head procedure first). Memory the host refuses
// (std::bad_alloc) is the run time's heap overflow error, 203. Returns the
// process exit code.
int RunProgram(const std::function<void()>& body);

// The run time's own report when the chain left an error pending ("Runtime
// error N"), empty otherwise; the program prints it once the screen is handed
// back to the shell.
std::string RunTimeErrorReport();

// Pause in milliseconds (the run time's Delay).
void Delay(int ms);

}  // namespace zent::runtime
