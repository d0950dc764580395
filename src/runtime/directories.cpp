/*
 * Changes drive, then directory, through DOS; nothing here selects the old drive again if the
 * directory step fails.
 */
#include "runtime/directories.h"

#include "platform/dos/dos.h"

namespace zent::runtime {

uint16_t ChDir(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    if (!platform::SetCurrentDrive(path[0])) return platform::doserr::kInvalidDrive;
    path.remove_prefix(2);
  }
  if (path.empty()) return platform::doserr::kOk;
  return platform::ChangeDir(path);
}

}  // namespace zent::runtime
