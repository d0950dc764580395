/*
 * Owns host descriptors and hands out DOS handle numbers for them. A slot is free exactly when its
 * kind is kFree; FreeHandle only finds such a number and reserves nothing until the caller sets
 * the kind. Release empties a slot, and the destructor runs it over the whole table, so
 * uncommitted replacement files go too.
 */
#include "platform/dos/dos_handle_table.h"

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_state.h"
#include "platform/machine/ending_signal_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zent::platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

HeldDirectory::HeldDirectory(UniqueFd fd) : fd_(std::move(fd)) {
  struct stat info {};
  if (fd_.Get() >= 0 && fstat(fd_.Get(), &info) == 0) {
    device_ = info.st_dev;
    inode_ = info.st_ino;
    known_ = true;
  }
}

HandleTable::~HandleTable() {
  for (uint16_t handle = 0; handle < kSize; ++handle) Release(handle);
}

bool HandleTable::FreeHandle(uint16_t& handle) const {
  for (uint16_t h = kFirstProgramHandle; h < kSize; ++h)
    if (slots_[h].kind == HandleKind::kFree) {
      handle = h;
      return true;
    }
  return false;
}

HandleSlot* HandleTable::Open(uint16_t handle) {
  if (handle >= kSize || slots_[handle].kind == HandleKind::kFree) return nullptr;
  return &slots_[handle];
}

// Takes over fd in either outcome, so the caller must not close it afterwards.
uint16_t HandleTable::AdoptFile(int fd, char drive, uint16_t& handle) {
  uint16_t number = 0;
  if (!FreeHandle(number)) {
    close(fd);
    return doserr::kTooManyOpenFiles;
  }
  HandleSlot& slot = slots_[number];
  slot.kind = HandleKind::kFile;
  slot.fd = fd;
  // Drive 'C' gives 2; the mask keeps bit 7, the character device mark, clear.
  slot.deviceInfo = static_cast<uint16_t>((drive - 'A') & 0x3F);
  handle = number;
  return 0;
}

void HandleTable::Release(uint16_t handle) {
  if (handle >= kSize) return;
  HandleSlot& slot = slots_[handle];
  if (slot.fd >= 0) close(slot.fd);
  // Unlinked before its entry is dropped, so an ending signal in between still finds the file
  // listed.
  if (!slot.replacement.empty()) HostUnlink(slot.replacement);
  ForgetAtEndingSignal(slot.endingSignalEntry);
  slot = HandleSlot{};
}

}  // namespace zent::platform
