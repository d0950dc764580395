// Extended memory (an XMS driver), emulated with real bytes: blocks of whole
// KiB under handles, reached only by moves to and from conventional memory
// (a host pointer here). Presence and capacity come from the machine's
// configuration. Like the driver, calls report success (1 in AX) as true and
// leave the driver's error code in `error`.
#pragma once
#include <cstdint>

namespace zent::platform {

// XMS error codes (BL).
namespace xmserr {
constexpr uint8_t kOk = 0x00, kNotImplemented = 0x80, kAllAllocated = 0xA0, kNoHandles = 0xA1, kInvalidHandle = 0xA2,
                  kInvalidSourceHandle = 0xA3, kInvalidSourceOffset = 0xA4, kInvalidDestinationHandle = 0xA5,
                  kInvalidDestinationOffset = 0xA6, kInvalidLength = 0xA7;
}

constexpr int kXmsHandles = 32;

// True when the driver is installed (interrupt 2Fh, 4300h answers 80h).
bool XmsPresent();

// Function 08h: the largest free block and the free total, in KiB.
bool XmsQueryFree(uint32_t& largestKb, uint32_t& totalKb, uint8_t* error = nullptr);

// Function 09h: allocates a block of `kilobytes` KiB.
bool XmsAllocate(uint32_t kilobytes, uint16_t& handle, uint8_t* error = nullptr);

// Function 0Ah: frees a block.
bool XmsFree(uint16_t handle, uint8_t* error = nullptr);

// Function 0Bh with conventional memory on one side: `length` bytes (even)
// between `memory` and the block at `offset`.
bool XmsMoveToBlock(const void* memory, uint32_t length, uint16_t handle, uint32_t offset, uint8_t* error = nullptr);
bool XmsMoveFromBlock(uint16_t handle, uint32_t offset, void* memory, uint32_t length, uint8_t* error = nullptr);

}  // namespace zent::platform
