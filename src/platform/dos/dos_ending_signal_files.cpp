/*
 * Turns the DOS path into a host path before listing it; a failed resolve lists nothing.
 */
#include "platform/dos/dos_ending_signal_files.h"

#include <string>

#include "platform/dos/dos.h"

namespace zent::platform {

int RemoveAtEndingSignal(std::string_view dosPath) {
  std::string host;
  if (HostPathOf(dosPath, host) != doserr::kOk) return -1;
  return RemoveHostFileAtEndingSignal(host);
}

}  // namespace zent::platform
