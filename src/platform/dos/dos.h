// DOS services (interrupt 21h) over the host file system: drives with their
// own current directories, 8.3 names with stable aliases, find first / find
// next, attributes, handles, and the DOS error codes. All paths here are DOS
// paths (CP437 bytes, backslashes, any case); every call works on the current
// machine's DOS state (CurrentMachine()).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zent::platform {

// DOS error codes.
namespace doserr {
constexpr uint16_t kOk = 0, kInvalidFunction = 1, kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4,
                   kAccessDenied = 5, kInvalidHandle = 6, kNotEnoughMemory = 8, kBadEnvironment = 10, kBadFormat = 11,
                   kInvalidAccess = 12, kInvalidDrive = 15, kCurrentDirectory = 16, kNotSameDevice = 17,
                   kNoMoreFiles = 18, kWriteProtect = 19, kReadFault = 30, kGeneralFailure = 31, kDiskFull = 39,
                   kFileExists = 80;
}

// File attribute bits.
namespace dosattr {
constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolume = 0x08, kDirectory = 0x10, kArchive = 0x20,
                  kAnyFile = 0x3F;
}

// The disk transfer area of a search: the found entry plus the search's own state.
struct SearchRec {
  uint8_t attr = 0;
  uint16_t time = 0;  // DOS packed time: hour << 11 | minute << 5 | second / 2
  uint16_t date = 0;  // DOS packed date: (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;  // sizes above 4 GiB - 1 are shown as 4 GiB - 1
  std::string name;   // DOS 8.3 name, upper case ("README.TXT", "..")
  // The entry's own host name, for work that must judge a file by it (a
  // pattern matches the alias, whose extension may be cut from a longer one).
  std::string hostName;
  // Search state: which search this is and where it stands in its listing.
  // A copy of a SearchRec goes on from the same place on its own, as a copied
  // DTA does.
  uint64_t searchId = 0;
  uint32_t searchPosition = 0;
};

// --- Drives and directories ---
// Drives: MachineConfig::drives, or C: as the host root "/" plus ZENT_DRIVES
// ("D=/mnt/usb;E=/srv/data"). At first use the current drive is C: and its
// current directory the host's working directory when that lies on C:, else
// its root. A drive exists when it is mapped. The process's working
// directory follows the current drive's current directory, so children
// start there.
// Current drive as a letter 'A'..'Z'.
char GetCurrentDrive();
// Selects a drive and moves the process to its current directory; false
// (nothing changed) when the drive does not exist or its root cannot be
// entered (not there, not a directory).
bool SetCurrentDrive(char letter);
// `letter` in either case; 0 is the current drive.
bool DriveExists(char letter);
// Current directory of a drive (0 = current drive) as "C:\WORK" ("C:\" at
// the root); empty for a drive that does not exist.
std::string GetCurrentDir(char drive = 0);
// Changes the current directory of the path's drive (the drive itself stays
// current unless the caller selects it; on the current drive the process's
// working directory follows); 0 or 3 (path not found) / 15.
uint16_t ChangeDir(std::string_view path);
// A directory held by its host identity: held open, so that renaming or
// moving it or a parent, or creating, removing or renaming a neighbour,
// never changes which directory it is, plus the host names below its drive's
// root where it was kept (used when it has been removed). Its DOS form is
// derived when shown.
struct KeptDir {
  char drive = 0;
  std::vector<std::string> hostParts;
  std::shared_ptr<const int> held;  // the open directory's descriptor, closed with the last copy
};
// The current directory of a drive (0 = current), kept.
KeptDir KeepCurrentDir(char drive = 0);
// Selects the kept directory's drive and makes the directory that drive's
// current one; 0, 3 (it went away) or 15.
uint16_t ChangeToKept(const KeptDir& kept);
// 0, 3 (no parent), 5 (the name exists), 15.
uint16_t MakeDir(std::string_view path);
// 0, 3 (no such directory), 5 (not empty), 16 (the current directory of a drive), 15.
uint16_t RemoveDir(std::string_view path);
// Full-path expansion by the DOS rules: the drive (else the current one),
// that drive's current directory unless the path starts with "\", upper
// case, "." dropped and ".." taking away the component before it, "\" as
// the separator (a trailing "." of a name dropped as DOS does: "README."),
// "C:\" for a root: "C:\WORK\README.TXT". 0, 15 (bad drive) or 3 (empty
// path, ".." above the root).
uint16_t FullPath(std::string_view path, std::string& full);
// Free bytes on a drive (0 = current); 15 for a bad drive.
uint16_t FreeSpace(char drive, uint64_t& bytes);

// --- Names ---
// Every service that takes a name resolves each component by one rule: the
// entry whose DOS name or alias equals it; else the host entry of exactly
// that name; else the single host entry equal to it ignoring case. A name
// that two or more host entries equal ignoring case names none of them: the
// service fails with 5. Only regular files and directories are entries.
// The host path that a DOS path names; parts that name nothing are taken as
// given (upper case). 0, 3, 5 (ambiguous) or 15.
uint16_t HostPathOf(std::string_view dosPath, std::string& hostPath);
// The DOS path of a host path, when it lies on a drive; empty otherwise.
std::string DosPathOf(const std::string& hostPath);
// The host name of the entry that a DOS path names, in CP437 as names are
// shown (UTF-8 decoded, '?' for what CP437 lacks); empty when the path names
// no entry, a root, "." or "..".
std::string HostNameOf(std::string_view dosPath);

// --- Search ---
// The pattern's name part is matched in FCB form ("*.*" also matches README;
// "*" and "*." only names without an extension). The search attribute's
// read-only and archive bits are ignored; 08h alone asks for the volume label
// (none here: 18); otherwise entries having directory, system, hidden or
// volume bits that the search attribute lacks are skipped. Device names are
// never listed. A name without wildcards finds what open reaches (the entry
// the name rule picks; for an ambiguous name, each of the host entries it
// matches). 0 with the first match, else 3 (bad directory or drive) / 18.
uint16_t FindFirst(std::string_view pattern, uint8_t searchAttr, SearchRec& rec);
uint16_t FindNext(SearchRec& rec);
// For benchmarks: forgets every cached directory listing, so that the next
// search reads its directory and makes its names afresh; and how long after a
// directory's last change its listing is read again rather than trusted
// (nanoseconds; the default covers the file system's time granularity).
void ForgetCachedListings();
void SetListingTrustMargin(int64_t nanoseconds);
// The same search in one call: every match that FindFirst and then FindNext
// up to 18 would give one after the other, each looked up afresh during the
// call, handed to `found` in that order (its search state empty: it cannot
// go on with FindNext); `found` returning false ends the search. The
// entries are looked up on a small pool of threads, joined before the call
// returns (platform/dos/dos_lookup_pool.h); a directory read afresh for a
// pattern of every name is looked up while its names are made. 0 when
// something was found, else as FindFirst: 3 / 18.
uint16_t FindEach(std::string_view pattern, uint8_t searchAttr, const std::function<bool(const SearchRec&)>& found);

// --- Attributes ---
// Read-only is the owner write bit; hidden, system and archive come from the
// user.DOSATTRIB extended attribute ("0x%x"), hidden also from a leading ".".
// 0, 2, 3, 15 (2 for a device name).
uint16_t GetFileAttr(std::string_view path, uint8_t& attr);
// Read-only through the mode (files only); the other bits through the
// extended attribute, dropped without an error where the file system has none.
uint16_t SetFileAttr(std::string_view path, uint8_t attr);

// --- Handles ---
// At most 15 handles of the program's own are open at once (numbers 5-19;
// 0-4 are DOS's standard handles and are not served): the next open gives 4.
// The device names LPT1 and PRN (any case, in any directory, with or without
// ":"; with an extension they name files) open the printer: MachineConfig::printerPath, else
// ZENT_LPT1, else /dev/lp0, opened for appending; a setting "|command" is a
// spooler (see DosCommitFile and platform/printer_spooler.h). The printer always opens,
// as a DOS device does; while its host device cannot be opened it is not
// ready: writes come back with a short count (0 written) and the device is
// tried again on the next write. NUL and CON write nowhere and read as at
// their end (the screen belongs to the video memory).
enum class OpenMode : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
enum class SeekFrom : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };
// Creates or truncates a file (5 when read-only or a directory, 3 without
// its directory); `attr` may make it read-only (for later opens), hidden or system.
uint16_t DosCreate(std::string_view path, uint8_t attr, uint16_t& handle);
// Creates a file of the program's own, never through a link: what stands
// under the name is removed first when it is a link (its target untouched)
// or a regular file (a leftover, whatever its attributes); anything else
// gives 5. The host file is readable and writable by its owner only (0600
// whatever the umask); `attr` may make it hidden or system. 80 when the name
// is taken again before the create (nothing is followed then either).
uint16_t DosCreatePrivate(std::string_view path, uint8_t attr, uint16_t& handle);
// Starts a file that replaces `path` whole: a temporary file beside the file
// the path names (beside a link's target, so that the link stays), with the
// old file's permissions; the same answers as DosCreate otherwise.
// DosCommitReplacement puts it in place and closes the handle; a handle that
// goes any other way (DosClose, the run's end) takes the temporary file with
// it, so a write that failed leaves the old file as it was.
uint16_t DosCreateReplacement(std::string_view path, uint16_t& handle);
uint16_t DosCommitReplacement(uint16_t handle);
// 2 / 3 when missing, 5 for a directory or for writing a read-only file.
uint16_t DosOpen(std::string_view path, OpenMode mode, uint16_t& handle);
// The same, with the file's length as the open found it (0 for a device).
uint16_t DosOpen(std::string_view path, OpenMode mode, uint16_t& handle, uint64_t& size);
uint16_t DosRead(uint16_t handle, void* buffer, uint32_t count, uint32_t& done);
// A short count means the disk is full (or the printer not ready). A count
// of 0 writes nothing (truncating is DosTruncate's).
uint16_t DosWrite(uint16_t handle, const void* buffer, uint32_t count, uint32_t& done);
uint16_t DosSeek(uint16_t handle, int64_t offset, SeekFrom from, uint64_t& position);
// Cuts or extends the file at the current position (write of 0 bytes).
uint16_t DosTruncate(uint16_t handle);
uint16_t DosClose(uint16_t handle);
uint16_t DosDuplicate(uint16_t handle, uint16_t& copy);
uint16_t DosGetFileTime(uint16_t handle, uint16_t& date, uint16_t& time);
// Commit file (function 68h): writes here are never held back, so for files
// and devices nothing is left to do; for a spooler printer it ends the job
// (the command's input is closed and it prints), and the next write starts
// another.
uint16_t DosCommitFile(uint16_t handle);
// Output status (IOCTL 4407h): a printer is ready when its host device or
// file opens, or when its spooler command can be started; other handles
// are always ready.
uint16_t DosOutputStatus(uint16_t handle, bool& ready);
// A printer that takes nothing for 30 s fails its write (a short count).
// While it waits, the keyboard and the clock go on. How long a write to a
// printer handle waits is set per handle: until the time-out (the start),
// also until a key is typed, or not at all. A write that comes back short
// for a key or for not waiting says so through DosWriteBroken (nothing
// failed; the rest may be written again).
enum class PrinterWait : uint8_t { kUntilTimeOut, kUntilKey, kNoWait };
uint16_t DosSetPrinterWait(uint16_t handle, PrinterWait wait);
bool DosWriteBroken(uint16_t handle);
// True when the handle is LPT1 handed to a spooler command (a printer
// setting "|command"): each job is one run of the command.
bool DosPrinterSpools(uint16_t handle);
// True when the handle is a character device (LPT1, PRN, NUL, CON).
bool DosIsDevice(uint16_t handle);
// IOCTL device information (function 4400h / 4401h): bit 7 a character
// device, bit 5 raw mode (settable on devices), bit 2 NUL; a file's word
// holds its drive number. 6 for a bad handle; setting it on a file gives 1.
uint16_t DosGetDeviceInfo(uint16_t handle, uint16_t& info);
uint16_t DosSetDeviceInfo(uint16_t handle, uint16_t info);
// 2 / 3 when the source is missing, 5 when the target exists or its name is
// not a valid DOS name, 17 across drives or host file systems. Read-only files and directories may be renamed.
uint16_t DosRename(std::string_view from, std::string_view to);
// 2 / 3 when missing, 5 for a read-only file, a directory or a device.
uint16_t DosDelete(std::string_view path);

// --- Copies and moves ---
// Where a copy or move of a file lands. A destination ending in "\" or "/"
// (or a bare "D:"), or naming an existing directory, is a directory: the
// target is the source's own host name in it, never its DOS name or alias,
// which may be another file's there, and a file of exactly that host name
// standing there is the target. Any other destination names the target by
// the name rule. A device name (PRN, NUL) is the device.
struct TransferTarget {
  char drive = 0;
  std::string host;       // host path of the target
  std::string shownName;  // its last component as names are shown (CP437)
  bool intoDirectory = false;
  bool device = false;
  bool exists = false;  // a file (or a link to one) stands at the target now
};
// 0; 2 / 3 for a missing source; 3 for a missing directory or a wildcard
// name; 5 for a name two host entries answer to, or a drive's root; 15.
uint16_t ResolveTransferTarget(std::string_view source, std::string_view destination, TransferTarget& target);
// True when the source and the target are one host file (also through a
// link, another spelling or a second hard link).
bool IsTransferSource(std::string_view source, const TransferTarget& target);
// Starts the copy of an open source file to a target: a temporary file in
// the target's directory (beside a link's final target, so that the link
// stays). Its permissions are the old target's where one exists, else the
// source's bits plus the owner's write bit, less setuid and setgid, under
// the umask: never more open than the source. DosCommitReplacement puts it
// in place once complete (never over a file that appeared meanwhile where
// none stood), synced first where it replaces a file or where `durable` asks
// for it (a move, which deletes its source next); any other way out removes
// it, an ending signal included, so an existing target stays whole until its
// replacement is.
// For a device target the device's handle. 5 for a read-only or directory
// target; 3, 4, 15 as DosCreate.
uint16_t DosCreateCopy(uint16_t source, const TransferTarget& target, bool durable, uint16_t& handle);
// Copies the source's bytes from its start to the target handle: holes of
// the source stay holes, and the host copies in large steps (within one file
// system without the data passing through the program). 0; 30 for a read
// failure; 39 when the target's disk is full (or its size limit reached).
uint16_t DosCopyData(uint16_t source, uint16_t target);
// Moves a file by a host rename, whatever the drive letters, when source
// and target lie on one host file system and nothing stands at the target:
// name, inode, times and mode stay. 17 when the host cannot rename there
// (another file system), 5 when the target exists or is a root, 2 / 3 / 15
// as DosRename.
uint16_t DosMoveFile(std::string_view source, const TransferTarget& target);

// --- Identity ---
// Which host file a name reaches, links followed: two names reach
// the same file when their identities are equal (a link, a hard link, the
// same name twice).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// 0; 2 / 3 when the path reaches no file (a device name reaches none), 5 ambiguous, 15.
uint16_t GetFileIdentity(std::string_view path, FileIdentity& identity);

// --- Host bridge ---
// The DOS error code for an errno value.
uint16_t DosErrorFromErrno(int err);

}  // namespace zent::platform
