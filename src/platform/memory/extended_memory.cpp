/*
 * Each block of extended memory is a byte vector in a map keyed by handle, in state that lives in
 * the current machine. Queries, allocation, freeing and moves check the driver's presence first,
 * then their arguments, and touch the state or the bytes after those checks pass. Allocation and
 * freeing change allocatedKb together with the map, so the free total is a plain subtraction.
 */
#include "platform/memory/extended_memory.h"

#include <cstring>
#include <map>
#include <new>
#include <vector>

#include "platform/machine/machine.h"

namespace zent::platform {

namespace {

struct XmsState {
  bool initialised = false;
  bool present = false;
  uint32_t totalKb = 0;
  uint32_t allocatedKb = 0;
  std::map<uint16_t, std::vector<uint8_t>> blocks;
};

// The configuration is read on the first call and kept, so later changes to it have no effect
// here. The division drops a partial KiB: 1,049,000 bytes give 1024.
XmsState& State() {
  XmsState& state = Unit<XmsState>();
  if (!state.initialised) {
    const MachineConfig& config = CurrentMachine().Config();
    state.initialised = true;
    state.present = config.xmsPresent;
    state.totalKb = static_cast<uint32_t>(config.xmsBytes / 1024);
  }
  return state;
}

bool Answer(bool ok, uint8_t code, uint8_t* error) {
  if (error != nullptr) *error = ok ? xmserr::kOk : code;
  return ok;
}

}  // namespace

bool XmsPresent() { return State().present; }

bool XmsQueryFree(uint32_t& largestKb, uint32_t& totalKb, uint8_t* error) {
  XmsState& state = State();
  if (!state.present) return Answer(false, xmserr::kNotImplemented, error);
  // Blocks are host allocations, so the free memory is never fragmented.
  totalKb = state.totalKb - state.allocatedKb;
  largestKb = totalKb;
  return Answer(true, xmserr::kOk, error);
}

bool XmsAllocate(uint32_t kilobytes, uint16_t& handle, uint8_t* error) {
  XmsState& state = State();
  if (!state.present) return Answer(false, xmserr::kNotImplemented, error);
  // Comparing with the remainder avoids a sum that could overflow, and allocatedKb never exceeds
  // totalKb, so the subtraction cannot wrap. A request for 0 KiB passes and uses up a handle.
  if (kilobytes > state.totalKb - state.allocatedKb) return Answer(false, xmserr::kAllAllocated, error);
  if (state.blocks.size() >= static_cast<size_t>(kXmsHandles)) return Answer(false, xmserr::kNoHandles, error);
  // The lowest unused number from 1 is taken: with 1 and 3 in use it is 2. The handle limit above
  // bounds the search.
  uint16_t number = 1;
  while (state.blocks.count(number) != 0) ++number;
  try {
    state.blocks.emplace(number, std::vector<uint8_t>(static_cast<size_t>(kilobytes) * 1024, 0));
  } catch (const std::bad_alloc&) {
    // Nothing has been counted yet, so a failed host allocation leaves the total and the caller's
    // handle unchanged.
    return Answer(false, xmserr::kAllAllocated, error);
  }
  state.allocatedKb += kilobytes;
  handle = number;
  return Answer(true, xmserr::kOk, error);
}

bool XmsFree(uint16_t handle, uint8_t* error) {
  XmsState& state = State();
  if (!state.present) return Answer(false, xmserr::kNotImplemented, error);
  auto it = state.blocks.find(handle);
  if (it == state.blocks.end()) return Answer(false, xmserr::kInvalidHandle, error);
  // The size must be read before the erase, which invalidates the iterator.
  state.allocatedKb -= static_cast<uint32_t>(it->second.size() / 1024);
  state.blocks.erase(it);
  return Answer(true, xmserr::kOk, error);
}

bool XmsMoveToBlock(const void* memory, uint32_t length, uint16_t handle, uint32_t offset, uint8_t* error) {
  XmsState& state = State();
  if (!state.present) return Answer(false, xmserr::kNotImplemented, error);
  auto it = state.blocks.find(handle);
  if (it == state.blocks.end()) return Answer(false, xmserr::kInvalidDestinationHandle, error);
  if (length % 2 != 0) return Answer(false, xmserr::kInvalidLength, error);
  // Checking the offset first keeps the next subtraction from wrapping. In a 1 KiB block at offset
  // 1000, 24 bytes fit and 26 do not.
  if (offset > it->second.size()) return Answer(false, xmserr::kInvalidDestinationOffset, error);
  if (length > it->second.size() - offset) return Answer(false, xmserr::kInvalidLength, error);
  // An empty block's data pointer may be null, so a zero length skips the copy.
  if (length != 0) std::memcpy(it->second.data() + offset, memory, length);
  return Answer(true, xmserr::kOk, error);
}

bool XmsMoveFromBlock(uint16_t handle, uint32_t offset, void* memory, uint32_t length, uint8_t* error) {
  XmsState& state = State();
  if (!state.present) return Answer(false, xmserr::kNotImplemented, error);
  auto it = state.blocks.find(handle);
  // The checks mirror XmsMoveToBlock, but a bad handle or offset is reported with the source
  // codes.
  if (it == state.blocks.end()) return Answer(false, xmserr::kInvalidSourceHandle, error);
  if (length % 2 != 0) return Answer(false, xmserr::kInvalidLength, error);
  if (offset > it->second.size()) return Answer(false, xmserr::kInvalidSourceOffset, error);
  if (length > it->second.size() - offset) return Answer(false, xmserr::kInvalidLength, error);
  if (length != 0) std::memcpy(memory, it->second.data() + offset, length);
  return Answer(true, xmserr::kOk, error);
}

}  // namespace zent::platform
