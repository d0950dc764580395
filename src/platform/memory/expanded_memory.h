// Expanded memory (the EMS manager of interrupt 67h), emulated with real
// bytes: logical pages of 16 KiB, allocated under handles, are seen through
// a page frame of four physical pages. Presence and capacity come from the
// machine's configuration. Functions answer the manager's status byte.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zent::platform {

constexpr size_t kEmsPageBytes = 16384;
constexpr int kEmsPhysicalPages = 4;
constexpr uint16_t kEmsPageFrameSegment = 0xE000;

// EMS status codes.
namespace emserr {
constexpr uint8_t kOk = 0x00, kInternal = 0x80, kInvalidHandle = 0x83, kNoMoreHandles = 0x85, kSaveRestore = 0x86,
                  kMoreThanTotal = 0x87, kMoreThanFree = 0x88, kZeroPages = 0x89, kLogicalPageRange = 0x8A,
                  kPhysicalPageRange = 0x8B, kMapAlreadySaved = 0x8D, kNoSavedMap = 0x8E;
}

// True when the driver is installed (the device "EMMXXXX0" answers).
bool EmsPresent();

// Function 41h: the page frame's segment.
uint8_t EmsGetPageFrame(uint16_t& segment);
// Function 42h: free and total pages.
uint8_t EmsGetPageCounts(uint16_t& freePages, uint16_t& totalPages);
// Function 43h: allocates pages under a new handle.
uint8_t EmsAllocatePages(uint16_t pages, uint16_t& handle);
// Function 44h: maps a logical page of a handle into a physical page of the
// frame (logical page FFFFh unmaps it).
uint8_t EmsMapPage(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage = 0);
// Function 45h: frees a handle and its pages.
uint8_t EmsDeallocatePages(uint16_t handle);
// Functions 47h / 48h: save and restore the frame's mapping for a handle.
uint8_t EmsSavePageMap(uint16_t handle);
uint8_t EmsRestorePageMap(uint16_t handle);

// The page frame as the program addresses it: kEmsPhysicalPages x
// kEmsPageBytes bytes; physical page p starts at p x kEmsPageBytes. Bytes
// written there belong to the logical page mapped at that moment.
uint8_t* EmsPageFrame();

}  // namespace zent::platform
