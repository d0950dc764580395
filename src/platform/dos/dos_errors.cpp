// DOS error codes from host errors, and DOS packed dates and times.
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_times.h"

namespace zent::platform {

uint16_t DosErrorFromErrno(int err) {
  switch (err) {
    case 0: return doserr::kOk;
    case ENOENT: return doserr::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return doserr::kPathNotFound;
    case EMFILE:
    case ENFILE: return doserr::kTooManyOpenFiles;
    case EBADF: return doserr::kInvalidHandle;
    case ENOMEM: return doserr::kNotEnoughMemory;
    case ENODEV: return doserr::kInvalidDrive;
    case EXDEV: return doserr::kNotSameDevice;
    case EIO: return doserr::kGeneralFailure;
    default:
      // EACCES, EPERM, EROFS, EEXIST, ENOTEMPTY, EISDIR, EBUSY, ETXTBSY and
      // whatever else the host refuses: access denied, as DOS says it.
      return doserr::kAccessDenied;
  }
}

void PackDosDateTime(time_t when, uint16_t& date, uint16_t& time) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) {
    date = (1 << 5) | 1;
    time = 0;
    return;
  }
  if (local.tm_year > 207) {
    date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
    return;
  }
  date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (second / 2));
}

}  // namespace zent::platform
