// The DOS file handle table of a run: each open handle is a host file
// descriptor or a character device (printer, NUL, CON). Handles 0-4 are the
// standard handles of DOS and are never handed out; the table holds 20, so a
// program has 15 of its own, as with FILES=20.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/dos/dos.h"

namespace zent::platform {

enum class HandleKind : uint8_t { kFree, kFile, kPrinter, kNull };

struct HandleSlot {
  HandleKind kind = HandleKind::kFree;
  int fd = -1;                 // -1 for NUL, and for a printer that is not ready
  std::string printerPath;     // the host device or file behind LPT1
  bool printerCreate = false;  // a configured printer file may be created
  bool spooler = false;        // LPT1 feeds a spooler command; fd is the running job's pipe
  uint16_t deviceInfo = 0;     // IOCTL device information word
  PrinterWait printerWait = PrinterWait::kUntilTimeOut;
  bool broken = false;  // the last printer write came back short for a key or for not waiting
  // A replacement file not yet put in place over `replaces`: removed when
  // the handle goes any other way than DosCommitReplacement.
  std::string replacement;
  std::string replaces;
  // False when nothing stood at `replaces`: the commit then never lands on
  // a file that appeared there meanwhile.
  bool replacesExisting = true;
  // The replacement reaches the disk before it is put in place; false only
  // for a new copy whose loss in a crash loses nothing (its source stays).
  bool syncOnCommit = true;
  // The replacement's entry on the list of files an ending signal removes.
  int endingSignalEntry = -1;
};

class HandleTable {
 public:
  static constexpr uint16_t kSize = 20;
  static constexpr uint16_t kFirstProgramHandle = 5;

  HandleTable() = default;
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // A free handle number, or false when all are in use.
  bool FreeHandle(uint16_t& handle) const;
  // The open slot of a handle, or nullptr.
  HandleSlot* Open(uint16_t handle);
  HandleSlot& Slot(uint16_t handle) { return slots_[handle]; }
  // A handle for an open host file on `drive` (the descriptor is closed
  // when none is free: 4).
  uint16_t AdoptFile(int fd, char drive, uint16_t& handle);
  // Closes the host descriptor and frees the slot.
  void Release(uint16_t handle);

 private:
  std::array<HandleSlot, kSize> slots_;
};

}  // namespace zent::platform
