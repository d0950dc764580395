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
  // Raw mode: the device passes every byte through unchanged.
  uint16_t info = 0;
  if (platform::DosGetDeviceInfo(handle, info) == platform::doserr::kOk)
    platform::DosSetDeviceInfo(handle, static_cast<uint16_t>((info & 0xFF) | 0x20));
}

bool PrinterWrite(std::string_view bytes) {
  PrinterState& p = Printer();
  if (!p.open) return false;
  uint32_t done = 0;
  uint16_t code = platform::DosWrite(p.handle, bytes.data(), static_cast<uint32_t>(bytes.size()), done);
  return code == platform::doserr::kOk && done == bytes.size();
}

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
