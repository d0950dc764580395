// What every file variable of the run time holds: the DOS name bound by
// Assign, whether and how it is open, and its DOS handle. Text files and
// files of records build on it; Assign, Erase and Rename work on either.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/io_result.h"

namespace zent::platform {
class Machine;
}

namespace zent::runtime {

enum class FileState : uint8_t {
  kUnassigned,  // no Assign yet
  kClosed,
  kInput,   // text file open for reading
  kOutput,  // text file open for writing
  kInOut,   // file of records or untyped file
};

class FileVar {
 public:
  FileVar(const FileVar&) = delete;
  FileVar& operator=(const FileVar&) = delete;

  const std::string& Name() const { return name_; }
  FileState State() const { return state_; }
  bool IsOpen() const { return state_ != FileState::kUnassigned && state_ != FileState::kClosed; }
  // True when the file is open on a character device (NUL, CON, the printer).
  bool IsDevice() const;
  // The I/O state of the run, for the file operations: an open file keeps
  // its machine's at hand.
  detail::IoState& Io() const { return io_ != nullptr ? *io_ : detail::Io(); }

 protected:
  FileVar() = default;
  // A file variable that goes away while open gives its handle back to DOS
  // (without writing what a text buffer still holds, as an unclosed file).
  ~FileVar();

  // Takes a freshly opened handle.
  void Opened(uint16_t handle, FileState state);
  // Gives the handle back to DOS; the DOS result.
  uint16_t CloseHandle();

  std::string name_;
  FileState state_ = FileState::kUnassigned;
  uint16_t handle_ = 0;

 private:
  platform::Machine* owner_ = nullptr;
  detail::IoState* io_ = nullptr;  // the owner's, while open

  friend void Assign(FileVar& file, std::string_view name);
  friend void Erase(FileVar& file);
  friend void Rename(FileVar& file, std::string_view newName);
};

// Binds a DOS name to a closed file variable (an open one is left as it is).
void Assign(FileVar& file, std::string_view name);
// Deletes the file the variable names.
void Erase(FileVar& file);
// Renames the file the variable names; the variable then names the new name.
void Rename(FileVar& file, std::string_view newName);

namespace detail {
// The start of every Reset, Rewrite and Append: a waiting failure stops it,
// a file never assigned gives 102, and a file that is open is closed first.
template <class File>
bool PrepareOpen(File& file) {
  if (IoBlocked()) return false;
  if (file.State() == FileState::kUnassigned) {
    IoFail(ioerr::kNotAssigned);
    return false;
  }
  if (file.IsOpen()) Close(file);
  return !IoBlocked();
}
}  // namespace detail

}  // namespace zent::runtime
