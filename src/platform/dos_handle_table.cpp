/*
 * Finds, checks and releases DOS handles, closing the host descriptor that a slot or a UniqueFd
 * holds. FreeHandle reserves nothing, so the same handle comes back until its slot's kind is
 * changed.
 */
#include "platform/dos_handle_table.h"
#include "platform/dos_state.h"

#include <unistd.h>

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

void HandleTable::Release(uint16_t handle) {
  if (handle >= kSize) return;
  HandleSlot& slot = slots_[handle];
  if (slot.fd >= 0) close(slot.fd);
  // The closed number must not stay in the slot: the host may give it to another file, which a
  // second Release would then close.
  slot = HandleSlot{};
}

}  // namespace zent::platform
