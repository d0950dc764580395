/*
 * Keeps a file variable's name, state and handle in step with DOS. Opened ties it to the current
 * machine and that machine's I/O state, and CloseHandle undoes this.
 */
#include "runtime/file_var.h"

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "runtime/io_result.h"

namespace zent::runtime {

FileVar::~FileVar() {
  // A handle belongs to the machine that opened it, so it is not closed once another machine, or
  // none, is current.
  if (IsOpen() && platform::HasCurrentMachine() && &platform::CurrentMachine() == owner_) platform::DosClose(handle_);
}

bool FileVar::IsDevice() const { return IsOpen() && platform::DosIsDevice(handle_); }

void FileVar::Opened(uint16_t handle, FileState state) {
  handle_ = handle;
  state_ = state;
  owner_ = &platform::CurrentMachine();
  io_ = &detail::Io();
}

uint16_t FileVar::CloseHandle() {
  // Cleared before DOS answers, so the variable counts as closed even when DosClose reports a
  // failure.
  state_ = FileState::kClosed;
  owner_ = nullptr;
  io_ = nullptr;
  return platform::DosClose(handle_);
}

void Assign(FileVar& file, std::string_view name) {
  // The classic run time lets Assign overwrite an open file's record; here an
  // open file keeps its binding so that its handle is never lost.
  if (file.IsOpen()) return;
  file.name_ = std::string(name);
  file.state_ = FileState::kClosed;
}

void Erase(FileVar& file) {
  if (detail::IoBlocked()) return;
  if (file.state_ == FileState::kUnassigned) {
    detail::IoFail(ioerr::kNotAssigned);
    return;
  }
  detail::IoFail(platform::DosDelete(file.name_));
}

void Rename(FileVar& file, std::string_view newName) {
  if (detail::IoBlocked()) return;
  if (file.state_ == FileState::kUnassigned) {
    detail::IoFail(ioerr::kNotAssigned);
    return;
  }
  // The name changes only after DOS has renamed the file.
  if (detail::IoFail(platform::DosRename(file.name_, newName))) return;
  file.name_ = std::string(newName);
}

}  // namespace zent::runtime
