/*
 * Keeps one DOS handle to LPT1 for the whole program and feeds bytes to it. The printer has to be
 * opened first; until that succeeds, sends and checks report failure and ending a job does
 * nothing. A send repeats partial writes until all is taken, and the wait mode set on the handle
 * lets it come back for typed keys.
 */
#include "zent/printer.h"

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

namespace zent::app {
namespace {

struct PrinterState {
  bool open = false;
  uint16_t handle = 0;
};

PrinterState& Printer() { return platform::Unit<PrinterState>(); }

}  // namespace

void OpenPrinter() {
  PrinterState& p = Printer();
  uint16_t handle = 0;
  if (platform::DosOpen("LPT1", platform::OpenMode::kWrite, handle) != platform::doserr::kOk) return;
  p.open = true;
  p.handle = handle;
  // The run answers keys while the printer is busy.
  platform::DosSetPrinterWait(handle, platform::PrinterWait::kUntilKey);
  // Raw mode: the device passes every byte through unchanged.
  uint16_t info = 0;
  // DOS wants the high byte clear when device information is set, so only the low byte is kept and
  // bit 0x20 added: 0x80C0 becomes 0x00E0.
  if (platform::DosGetDeviceInfo(handle, info) == platform::doserr::kOk)
    platform::DosSetDeviceInfo(handle, static_cast<uint16_t>((info & 0xFF) | 0x20));
}

PrinterResult PrinterSend(std::string_view bytes, bool waitWhileBusy) {
  PrinterState& p = Printer();
  if (!p.open) return PrinterResult::kFailed;
  // Set on each send, because the mode stays with the handle and the previous call may have asked
  // for the other one.
  platform::DosSetPrinterWait(p.handle,
                              waitWhileBusy ? platform::PrinterWait::kUntilKey : platform::PrinterWait::kNoWait);
  platform::Machine& machine = platform::CurrentMachine();
  while (!bytes.empty()) {
    uint32_t done = 0;
    uint16_t code = platform::DosWrite(p.handle, bytes.data(), static_cast<uint32_t>(bytes.size()), done);
    if (code != platform::doserr::kOk) return PrinterResult::kFailed;
    // A write may take only part: with 60 of 100 bytes taken, the next pass offers the other 40.
    bytes.remove_prefix(done);
    if (bytes.empty()) break;
    if (!platform::DosWriteBroken(p.handle)) return PrinterResult::kFailed;
    if (!waitWhileBusy) return PrinterResult::kStopped;
    bool escape = false;
    while (machine.KeyAvailable()) escape |= machine.ReadKey() == platform::keys::kEsc;
    if (escape) return PrinterResult::kStopped;
  }
  return PrinterResult::kTaken;
}

bool PrinterWrite(std::string_view bytes) { return PrinterSend(bytes) == PrinterResult::kTaken; }

bool PrinterCheck() {
  PrinterState& p = Printer();
  if (!p.open) return false;
  if (!platform::DosPrinterSpools(p.handle)) return PrinterWrite("\x1B<");
  bool ready = false;
  return platform::DosOutputStatus(p.handle, ready) == platform::doserr::kOk && ready;
}

void PrinterEndJob() {
  PrinterState& p = Printer();
  if (p.open) platform::DosCommitFile(p.handle);
}

}  // namespace zent::app
