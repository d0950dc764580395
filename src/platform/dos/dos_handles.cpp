// DOS handles: create, open, read, write, seek, truncate, close, duplicate,
// file time and device information, over host file descriptors and the
// character devices LPT1 (PRN), NUL and CON.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/dos_stat_memo.h"
#include "platform/dos/dos_times.h"
#include "platform/dos/printer_spooler.h"
#include "platform/machine/machine.h"

namespace zent::platform {
namespace {

// IOCTL device information: bit 7 a character device, bit 2 the NUL device,
// bit 5 raw (binary) mode; bits 0-5 of a file are its drive (0 = A:).
constexpr uint16_t kDeviceBit = 0x80, kNulBit = 0x04;

// How long one wait for a busy printer lasts before the keyboard is looked at.
constexpr int kPrinterWaitMs = 50;

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Opens the host side of the printer, non-blocking, so that an absent or
// stuck device never hangs the program (see FeedPrinter).
void OpenPrinter(HandleSlot& slot) {
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | (slot.printerCreate ? O_CREAT : 0);
  int fd = open(slot.printerPath.c_str(), flags, 0666);
  if (fd < 0) return;
  slot.fd = fd;
}

// Feeds the printer's descriptor until it has taken every byte. While the
// printer takes nothing the machine's keyboard and clock go on (as their
// interrupts would); as the handle's wait setting says, a key typed then,
// or the need to wait at all, hands control back with what was taken
// (slot.broken). A printer that takes nothing for the time-out, or fails,
// gives false.
bool FeedPrinter(HandleSlot& slot, const char* bytes, uint32_t count, uint32_t& done) {
  Machine& machine = CurrentMachine();
  const int64_t timeoutMs = machine.Config().printerTimeoutMs;
  int64_t lastTaken = MonotonicMs();
  while (done < count) {
    long put = slot.spooler ? WriteSpoolerJob(slot.fd, bytes + done, count - done)
                            : static_cast<long>(write(slot.fd, bytes + done, count - done));
    if (put > 0) {
      done += static_cast<uint32_t>(put);
      lastTaken = MonotonicMs();
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    int64_t left = timeoutMs - (MonotonicMs() - lastTaken);
    if (left <= 0) return false;
    if (slot.printerWait == PrinterWait::kNoWait) {
      slot.broken = true;
      return true;
    }
    pollfd ready{slot.fd, POLLOUT, 0};
    poll(&ready, 1, static_cast<int>(std::min<int64_t>(left, kPrinterWaitMs)));
    bool untilKey = slot.printerWait == PrinterWait::kUntilKey;
    bool typed = untilKey ? machine.KeyTyped() : machine.KeyAvailable();
    if (untilKey && typed) {
      slot.broken = true;
      return true;
    }
  }
  return true;
}

// A device handle for a device path. The printer always opens, as a DOS
// device does; when its host device cannot be opened it is a printer that is
// not ready, whose writes come back short (and which is tried again on each write).
uint16_t OpenDevice(std::string_view path, uint16_t& handle) {
  DosState& dos = Dos();
  uint16_t number = 0;
  if (!dos.handles.FreeHandle(number)) return doserr::kTooManyOpenFiles;
  if (path.size() > 2 && path.back() == ':') path.remove_suffix(1);
  std::string base = dosname::UpperCase(LastComponent(path));
  HandleSlot& slot = dos.handles.Slot(number);
  if (base == "LPT1" || base == "PRN") {
    slot.kind = HandleKind::kPrinter;
    const MachineConfig& config = CurrentMachine().Config();
    const char* setting = std::getenv("ZENT_LPT1");
    slot.printerCreate = true;
    if (!config.printerPath.empty()) slot.printerPath = config.printerPath;
    else if (setting != nullptr && *setting != 0) slot.printerPath = setting;
    else {
      slot.printerPath = "/dev/lp0";
      slot.printerCreate = false;
    }
    slot.deviceInfo = kDeviceBit;
    slot.spooler = IsSpoolerSetting(slot.printerPath);
    // A spooler's job starts with the first byte written, not here.
    if (!slot.spooler) OpenPrinter(slot);
  } else {
    // NUL, and CON: the screen belongs to the video memory, so the console
    // device swallows what is written and reads as at its end.
    slot.kind = HandleKind::kNull;
    slot.deviceInfo = kDeviceBit | kNulBit;
  }
  handle = number;
  return 0;
}

// Writes to the spooler's job, starting one when none runs. A command that
// cannot be started, or a job that ended early (a closed pipe), is a printer
// failure: the count comes back short, and the next write starts a new job.
uint16_t WriteSpooler(HandleSlot& slot, const void* buffer, uint32_t count, uint32_t& done) {
  if (count == 0) return 0;
  if (slot.fd < 0) {
    std::string command = SpoolerCommand(slot.printerPath);
    if (!SpoolerCanStart(command)) return 0;
    slot.fd = StartSpoolerJob(command);
    if (slot.fd < 0) return 0;
    int flags = fcntl(slot.fd, F_GETFL);
    if (flags != -1) fcntl(slot.fd, F_SETFL, flags | O_NONBLOCK);
  }
  if (!FeedPrinter(slot, static_cast<const char*>(buffer), count, done)) {
    // The job ends here; a command still running is left to finish it.
    close(slot.fd);
    slot.fd = -1;
  }
  return 0;
}

uint16_t OpenFd(int fd, char drive, uint16_t& handle) { return Dos().handles.AdoptFile(fd, drive, handle); }

bool ReadOnlyMode(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// Opens a host file without waiting on it; a descriptor only for a regular
// file (a FIFO or device that took the name meanwhile is closed again, 5).
// `info` is the open file's.
int OpenRegular(const std::string& host, int flags, struct stat& info, uint16_t& code) {
  int fd = MemoHostOpen(host, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    code = DosErrorFromErrno(errno);
    return -1;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    code = doserr::kAccessDenied;
    return -1;
  }
  // The descriptor's status flags are the ones opened with, none of which
  // (past O_NONBLOCK) is a status flag: setting the rest takes O_NONBLOCK off.
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

uint16_t DosCreate(std::string_view path, uint8_t attr, uint16_t& handle) {
  if (IsDevicePath(path)) return OpenDevice(path, handle);
  ResolvedPath resolved;
  uint16_t code = ResolveNewFileName(path, resolved);
  if (code != 0) return code;
  struct stat before {};
  bool existed = HostStat(resolved.host, before) == 0;
  if (existed && (!S_ISREG(before.st_mode) || ReadOnlyMode(before))) return doserr::kAccessDenied;
  uint16_t free = 0;
  if (!Dos().handles.FreeHandle(free)) return doserr::kTooManyOpenFiles;
  struct stat info {};
  int fd = OpenRegular(resolved.host, O_RDWR | O_CREAT | O_TRUNC, info, code);
  if (fd < 0) return code;
  // Hidden and system through the extended attribute; a file that had one
  // loses it when created over with plain attributes.
  if ((attr & (dosattr::kHidden | dosattr::kSystem)) != 0 || existed)
    WriteDosAttributes(resolved.host, info, attr | dosattr::kArchive, true);
  // Read-only takes effect for later opens; this handle stays writable.
  if (attr & dosattr::kReadOnly) fchmod(fd, info.st_mode & 07777 & ~mode_t{0222});
  return OpenFd(fd, resolved.drive, handle);
}

uint16_t DosOpen(std::string_view path, OpenMode mode, uint16_t& handle) {
  uint64_t size = 0;
  return DosOpen(path, mode, handle, size);
}

uint16_t DosOpen(std::string_view path, OpenMode mode, uint16_t& handle, uint64_t& size) {
  size = 0;
  if (IsDevicePath(path)) return OpenDevice(path, handle);
  // The name's resolving has stat'ed the file already when it took the
  // exact name typed: the checks below read that answer.
  StatMemoScope oneLook;
  ResolvedPath resolved;
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0) return doserr::kPathNotFound;
  struct stat info {};
  if (MemoHostStat(resolved.host, info) != 0)
    return resolved.parentFound ? DosErrorFromErrno(errno) : doserr::kPathNotFound;
  if (S_ISDIR(info.st_mode)) return doserr::kAccessDenied;
  // A FIFO, socket or device is no file here.
  if (!S_ISREG(info.st_mode)) return doserr::kFileNotFound;
  if (mode != OpenMode::kRead && ReadOnlyMode(info)) return doserr::kAccessDenied;
  // Without the owner read bit a file is unreadable for everyone, root too,
  // as read-only follows the owner write bit.
  if (mode != OpenMode::kWrite && (info.st_mode & S_IRUSR) == 0) return doserr::kAccessDenied;
  uint16_t free = 0;
  if (!Dos().handles.FreeHandle(free)) return doserr::kTooManyOpenFiles;
  int flags = mode == OpenMode::kRead ? O_RDONLY : mode == OpenMode::kWrite ? O_WRONLY : O_RDWR;
  int fd = OpenRegular(resolved.host, flags, info, code);
  if (fd < 0) return code;
  size = static_cast<uint64_t>(info.st_size);
  return OpenFd(fd, resolved.drive, handle);
}

uint16_t DosRead(uint16_t handle, void* buffer, uint32_t count, uint32_t& done) {
  done = 0;
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind == HandleKind::kNull) return 0;
  if (slot->kind == HandleKind::kPrinter) return doserr::kAccessDenied;
  char* bytes = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t got = read(slot->fd, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    // Reading a handle opened for writing only is refused, as DOS does (5).
    if (got < 0)
      return done > 0         ? 0
             : errno == EIO   ? doserr::kReadFault
             : errno == EBADF ? doserr::kAccessDenied
                              : DosErrorFromErrno(errno);
    if (got == 0) break;
    done += static_cast<uint32_t>(got);
  }
  return 0;
}

uint16_t DosWrite(uint16_t handle, const void* buffer, uint32_t count, uint32_t& done) {
  done = 0;
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind == HandleKind::kNull) {
    done = count;
    return 0;
  }
  if (slot->kind == HandleKind::kPrinter) {
    slot->broken = false;
    if (slot->spooler) return WriteSpooler(*slot, buffer, count, done);
    if (slot->fd < 0) OpenPrinter(*slot);
    // Not ready, failed or timed out: the short count tells.
    if (slot->fd >= 0) FeedPrinter(*slot, static_cast<const char*>(buffer), count, done);
    return 0;
  }
  const char* bytes = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t put = write(slot->fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A full disk: the short count tells.
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || put == 0) return 0;
      // Writing a handle opened for reading only is refused, as DOS does (5).
      return done > 0 ? 0 : errno == EBADF ? doserr::kAccessDenied : DosErrorFromErrno(errno);
    }
    done += static_cast<uint32_t>(put);
  }
  return 0;
}

uint16_t DosSeek(uint16_t handle, int64_t offset, SeekFrom from, uint64_t& position) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind != HandleKind::kFile) {
    position = 0;
    return 0;
  }
  int whence = from == SeekFrom::kStart ? SEEK_SET : from == SeekFrom::kCurrent ? SEEK_CUR : SEEK_END;
  off_t at = lseek(slot->fd, static_cast<off_t>(offset), whence);
  if (at < 0) return doserr::kInvalidFunction;
  position = static_cast<uint64_t>(at);
  return 0;
}

uint16_t DosTruncate(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind != HandleKind::kFile) return 0;
  off_t at = lseek(slot->fd, 0, SEEK_CUR);
  if (at < 0 || ftruncate(slot->fd, at) != 0) return DosErrorFromErrno(errno);
  return 0;
}

uint16_t DosClose(uint16_t handle) {
  DosState& dos = Dos();
  if (dos.handles.Open(handle) == nullptr) return doserr::kInvalidHandle;
  dos.handles.Release(handle);
  return 0;
}

uint16_t DosDuplicate(uint16_t handle, uint16_t& copy) {
  DosState& dos = Dos();
  HandleSlot* slot = dos.handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  uint16_t number = 0;
  if (!dos.handles.FreeHandle(number)) return doserr::kTooManyOpenFiles;
  int fd = -1;
  if (slot->fd >= 0 && (fd = fcntl(slot->fd, F_DUPFD_CLOEXEC, 0)) < 0) return DosErrorFromErrno(errno);
  HandleSlot& target = dos.handles.Slot(number);
  target = *slot;
  target.fd = fd;
  copy = number;
  return 0;
}

uint16_t DosGetFileTime(uint16_t handle, uint16_t& date, uint16_t& time) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind != HandleKind::kFile) {
    PackDosDateTime(std::time(nullptr), date, time);
    return 0;
  }
  struct stat info {};
  if (fstat(slot->fd, &info) != 0) return DosErrorFromErrno(errno);
  PackDosDateTime(info.st_mtim.tv_sec, date, time);
  return 0;
}

uint16_t DosCommitFile(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind == HandleKind::kPrinter && slot->spooler && slot->fd >= 0) {
    close(slot->fd);
    slot->fd = -1;
  }
  return 0;
}

uint16_t DosOutputStatus(uint16_t handle, bool& ready) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  ready = true;
  if (slot->kind != HandleKind::kPrinter) return 0;
  if (slot->spooler) {
    ready = slot->fd >= 0 || SpoolerCanStart(SpoolerCommand(slot->printerPath));
  } else {
    if (slot->fd < 0) OpenPrinter(*slot);
    ready = slot->fd >= 0;
  }
  return 0;
}

uint16_t DosSetPrinterWait(uint16_t handle, PrinterWait wait) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  slot->printerWait = wait;
  return 0;
}

bool DosWriteBroken(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  return slot != nullptr && slot->broken;
}

bool DosPrinterSpools(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  return slot != nullptr && slot->kind == HandleKind::kPrinter && slot->spooler;
}

bool DosIsDevice(uint16_t handle) {
  HandleSlot* slot = Dos().handles.Open(handle);
  return slot != nullptr && slot->kind != HandleKind::kFile;
}

uint16_t DosGetDeviceInfo(uint16_t handle, uint16_t& info) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  info = slot->deviceInfo;
  return 0;
}

uint16_t DosSetDeviceInfo(uint16_t handle, uint16_t info) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr) return doserr::kInvalidHandle;
  if (slot->kind == HandleKind::kFile) return doserr::kInvalidFunction;
  slot->deviceInfo = static_cast<uint16_t>((slot->deviceInfo & 0xFF00) | (info & 0x00FF) | kDeviceBit);
  return 0;
}

}  // namespace zent::platform
