/*
 * Copies the program image between the heap arena and the swap medium flagged in the runner state.
 * WriteSwapImage and ReadSwapImage pick the same medium from the same flags, so the swap space
 * must be acquired before the first and held until the second is done. EMS goes page by page
 * through the page frame, a file in pieces, and XMS in a single move. The image is read back to
 * the addresses it was written from.
 */
#include "runner/swap_image.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/memory/expanded_memory.h"
#include "platform/memory/extended_memory.h"
#include "runner/runner_state.h"

namespace zent::runner {

namespace {

// A 70,000-byte image goes as two pieces of 32,768 bytes and one of 4,464.
constexpr uint32_t kFilePiece = 32768;

uint8_t* ImageStart() { return reinterpret_cast<uint8_t*>(platform::CurrentMachine().Heap().Base()); }

// The size was fixed when the swap space was acquired, so writing and reading agree on it.
uint32_t ImageBytes() { return static_cast<uint32_t>(State().swapBytes); }

// XMS moves an even number of bytes. The heap top is a multiple of the
// arena's 16-byte granule, so the rounded length never leaves the arena.
uint32_t EvenLength(uint32_t bytes) { return (bytes + 1) & ~1u; }

// One logical page after the other through physical page 0.
bool WriteEms(uint16_t handle) {
  // The mapping is saved before page 0 is remapped. After a full write it stays saved until
  // ReadEms restores it, so the two calls belong together.
  if (platform::EmsSavePageMap(handle) != platform::emserr::kOk) return false;
  const uint8_t* from = ImageStart();
  uint32_t left = ImageBytes();
  for (uint16_t page = 0; left > 0; ++page) {
    if (platform::EmsMapPage(handle, page, 0) != platform::emserr::kOk) {
      // The saved mapping goes back so that the handle can still be freed.
      platform::EmsRestorePageMap(handle);
      return false;
    }
    // The last page may be partly filled, and copying a full page there would run past the image.
    uint32_t piece = std::min<uint32_t>(platform::kEmsPageBytes, left);
    std::memcpy(platform::EmsPageFrame(), from, piece);
    from += piece;
    left -= piece;
  }
  return true;
}

std::string ReadEms(uint16_t handle) {
  uint8_t* to = ImageStart();
  uint32_t left = ImageBytes();
  for (uint16_t page = 0; left > 0; ++page) {
    if (platform::EmsMapPage(handle, page, 0) != platform::emserr::kOk)
      return "expanded memory page " + std::to_string(page) + " could not be mapped";
    uint32_t piece = std::min<uint32_t>(platform::kEmsPageBytes, left);
    std::memcpy(to, platform::EmsPageFrame(), piece);
    to += piece;
    left -= piece;
  }
  // This undoes the save made in WriteEms, once the last page has been copied out of the frame.
  if (platform::EmsRestorePageMap(handle) != platform::emserr::kOk)
    return "the expanded memory mapping could not be restored";
  return {};
}

bool WriteFile(uint16_t handle) {
  uint64_t position = 0;
  if (platform::DosSeek(handle, 0, platform::SeekFrom::kStart, position) != platform::doserr::kOk) return false;
  const uint8_t* from = ImageStart();
  uint32_t left = ImageBytes();
  while (left > 0) {
    uint32_t piece = std::min(kFilePiece, left), done = 0;
    // A write can report success and still be short, for example on a full disk, so the count is
    // checked too.
    if (platform::DosWrite(handle, from, piece, done) != platform::doserr::kOk || done != piece) return false;
    from += piece;
    left -= piece;
  }
  // Closing a duplicate commits the file's size and directory entry while
  // the first handle stays open.
  uint16_t copy = 0;
  if (platform::DosDuplicate(handle, copy) == platform::doserr::kOk) platform::DosClose(copy);
  return true;
}

std::string ReadFile(uint16_t handle) {
  uint64_t position = 0;
  // Writing left the file position at the end of the image, so reading has to go back to the
  // start.
  if (uint16_t code = platform::DosSeek(handle, 0, platform::SeekFrom::kStart, position); code != platform::doserr::kOk)
    return "the swap file could not be read (DOS error " + std::to_string(code) + ")";
  uint8_t* to = ImageStart();
  uint32_t left = ImageBytes();
  uint32_t read = 0;
  while (left > 0) {
    uint32_t piece = std::min(kFilePiece, left), done = 0;
    if (uint16_t code = platform::DosRead(handle, to, piece, done); code != platform::doserr::kOk)
      return "the swap file could not be read (DOS error " + std::to_string(code) + ")";
    // Counting comes before the short-read check so that the message includes the last piece. If a
    // 70,000-byte image's file ends at 40,000, the pieces are 32,768 and 7,232 and the message
    // says 40,000.
    read += done;
    if (done != piece)
      return "the swap file holds " + std::to_string(read) + " of the image's " + std::to_string(ImageBytes()) +
             " bytes";
    to += piece;
    left -= piece;
  }
  return {};
}

}  // namespace

bool WriteSwapImage() {
  const RunnerState& state = State();
  if (state.usingEms) return WriteEms(state.memoryHandle);
  // The block was allocated in whole KiB, rounded up, so the even length still fits in it.
  if (state.usingXms) return platform::XmsMoveToBlock(ImageStart(), EvenLength(ImageBytes()), state.memoryHandle, 0);
  if (state.usingFile) return WriteFile(state.fileHandle);
  return false;
}

std::string ReadSwapImage() {
  const RunnerState& state = State();
  if (state.usingEms) return ReadEms(state.memoryHandle);
  if (state.usingXms)
    return platform::XmsMoveFromBlock(state.memoryHandle, 0, ImageStart(), EvenLength(ImageBytes()))
               ? std::string()
               : "the extended memory block could not be read";
  if (state.usingFile) return ReadFile(state.fileHandle);
  // An empty string would mean success, so a call with no medium held must answer with text.
  return "no swap space holds the image";
}

}  // namespace zent::runner
