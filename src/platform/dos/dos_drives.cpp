// Drives and current directories: the drive map of a run, the current drive
// and each drive's current directory, which the process's working directory
// follows for the current drive (so children start there).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/dos_stat_memo.h"
#include "platform/machine/machine.h"

namespace zent::platform {
namespace {

std::string CanonicalRoot(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  std::string root = std::filesystem::path(path).lexically_normal().string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root.empty() ? "/" : root;
}

// "D=/mnt/usb;E=/srv/data"; C: stays the host root.
void AddDrivesFromSetting(const char* setting, std::map<char, std::string>& drives) {
  if (setting == nullptr) return;
  std::string_view text(setting);
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view item = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (item.size() < 3 || item[1] != '=') continue;
    char letter = static_cast<char>(dosname::UpCase(static_cast<uint8_t>(item[0])));
    if (letter < 'A' || letter > 'Z' || letter == 'C') continue;
    drives[letter] = std::string(item.substr(2));
  }
}

// The host components of `path` below `root`, when it lies on that root.
bool RelativeToRoot(const std::string& root, const std::string& path, std::vector<std::string>& parts) {
  std::string_view rest(path);
  if (root != "/") {
    if (rest.substr(0, root.size()) != root) return false;
    rest.remove_prefix(root.size());
    if (!rest.empty() && rest.front() != '/') return false;
  }
  parts.clear();
  for (const auto& part : std::filesystem::path(std::string(rest))) {
    std::string name = part.string();
    if (!name.empty() && name != "/") parts.push_back(name);
  }
  return true;
}

// The drive whose root holds a host path (the longest root wins).
const std::pair<const char, DriveState>* DriveOfHostPath(const std::string& path, std::vector<std::string>& parts) {
  const std::pair<const char, DriveState>* best = nullptr;
  std::vector<std::string> candidate;
  for (const auto& drive : Dos().drives) {
    if (!RelativeToRoot(drive.second.root, path, candidate)) continue;
    if (best == nullptr || drive.second.root.size() > best->second.root.size()) {
      best = &drive;
      parts = candidate;
    }
  }
  return best;
}

std::string HostDirOf(const DriveState& drive, const std::vector<std::string>& hostParts) {
  std::string host = drive.root;
  for (const std::string& part : hostParts) AppendHost(host, part);
  return host;
}

// Moves the process to a drive's current directory: through the directory
// held, whatever its path has become or however long it is.
bool EnterProcessDir(DriveState& drive) {
  if (drive.currentFd.Get() >= 0) return fchdir(drive.currentFd.Get()) == 0;
  return chdir(HostDirOf(drive, drive.currentDir).c_str()) == 0;
}

// Makes an open host directory below a drive's root that drive's current
// directory, the process following on the current drive.
uint16_t EnterHeld(char letter, UniqueFd directory, const std::vector<std::string>& hostParts) {
  DosState& dos = Dos();
  DriveState& drive = dos.drives.at(letter);
  struct stat info {};
  if (directory.Get() < 0 || fstat(directory.Get(), &info) != 0 || !S_ISDIR(info.st_mode)) return doserr::kPathNotFound;
  // A directory without the owner search bit cannot be entered, by root either.
  if ((info.st_mode & S_IXUSR) == 0) return doserr::kPathNotFound;
  if (letter == dos.currentDrive && fchdir(directory.Get()) != 0) return doserr::kPathNotFound;
  drive.currentDir = hostParts;
  drive.currentFd = HeldDirectory(std::move(directory), info);
  return 0;
}

// Makes a host directory below a drive's root that drive's current directory.
uint16_t EnterDirectory(char letter, const std::vector<std::string>& hostParts) {
  DriveState& drive = Dos().drives.at(letter);
  std::string path = HostDirOf(drive, hostParts);
  UniqueFd directory(HostOpen(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0 && (errno == EMFILE || errno == ENFILE)) {
    // No descriptor left to hold it by: entered by its path, as far as that
    // goes, and held again once it is entered with descriptors to spare.
    struct stat info {};
    if (HostStat(path, info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & S_IXUSR) == 0)
      return doserr::kPathNotFound;
    if (letter == Dos().currentDrive && chdir(path.c_str()) != 0) return doserr::kTooManyOpenFiles;
    drive.currentDir = hostParts;
    drive.currentFd = UniqueFd();
    return 0;
  }
  return EnterHeld(letter, std::move(directory), hostParts);
}

char DriveLetter(char drive) {
  if (drive == 0) return Dos().currentDrive;
  return static_cast<char>(dosname::UpCase(static_cast<uint8_t>(drive)));
}

void SetUpDrives(DosState& dos) {
  const MachineConfig& config = CurrentMachine().Config();
  std::map<char, std::string> drives = config.drives;
  if (drives.empty()) {
    drives.emplace('C', std::string(1, '/'));
    AddDrivesFromSetting(std::getenv("ZENT_DRIVES"), drives);
  }
  for (const auto& [letter, root] : drives) {
    char upper = static_cast<char>(dosname::UpCase(static_cast<uint8_t>(letter)));
    if (upper < 'A' || upper > 'Z') continue;
    dos.drives[upper].root = CanonicalRoot(root);
  }
  if (dos.drives.empty()) return;
  dos.currentDrive = dos.drives.count('C') ? 'C' : dos.drives.begin()->first;
  // The current directory starts as the host's working directory when that
  // lies on the current drive (whatever the length of its path), else the
  // drive's root; every other drive's at its root.
  for (auto& [letter, each] : dos.drives)
    each.currentFd = UniqueFd(open(each.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  DriveState& drive = dos.drives[dos.currentDrive];
  UniqueFd working(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::string cwd;
  if (working.Get() < 0 || !HostPathOfDirectory(working.Get(), cwd)) {
    // Without /proc, with an unreadable directory above it, or with no
    // descriptor left to hold it by: where the process stands, by its path.
    char path[PATH_MAX];
    if (getcwd(path, sizeof path) != nullptr) cwd = CanonicalRoot(path);
  }
  std::vector<std::string> parts;
  if (!cwd.empty() && RelativeToRoot(drive.root, cwd, parts)) {
    drive.currentDir = parts;
    drive.currentFd = std::move(working);
  } else if (chdir(drive.root.c_str()) != 0) {
    // The root cannot be entered; DOS paths still resolve against it.
  }
}

}  // namespace

void FollowCurrentDir(DriveState& drive) {
  int fd = drive.currentFd.Get();
  if (fd < 0) return;
  struct stat there {};
  std::string where = HostDirOf(drive, drive.currentDir);
  bool reached = MemoHostStat(where, there) == 0;
  // Found where its names say (a directory that names reach is not a removed
  // one): the rest of the call looks below it through the descriptor.
  if (reached && drive.currentFd.Is(there)) {
    AnchorDirectory(where, fd);
    return;
  }
  // Elsewhere now, or removed (whose names it keeps).
  struct stat held {};
  if (fstat(fd, &held) != 0 || held.st_nlink == 0) return;
  std::string path;
  std::vector<std::string> parts;
  if (HostPathOfDirectory(fd, path) && RelativeToRoot(drive.root, path, parts)) drive.currentDir = std::move(parts);
}

DosState& Dos() {
  DosState& dos = Unit<DosState>();
  if (!dos.ready) {
    dos.ready = true;
    SetUpDrives(dos);
  }
  return dos;
}

char GetCurrentDrive() { return Dos().currentDrive; }

bool DriveExists(char letter) { return Dos().drives.count(DriveLetter(letter)) != 0; }

bool SetCurrentDrive(char letter) {
  DosState& dos = Dos();
  letter = DriveLetter(letter);
  auto found = dos.drives.find(letter);
  if (found == dos.drives.end()) return false;
  // A drive whose root cannot be entered (not there, not a directory) cannot be reached.
  struct stat root {};
  if (stat(found->second.root.c_str(), &root) != 0 || !S_ISDIR(root.st_mode) || (root.st_mode & S_IXUSR) == 0)
    return false;
  dos.currentDrive = letter;
  DriveState& drive = found->second;
  FollowCurrentDir(drive);
  struct stat held {};
  if (drive.currentFd.Get() >= 0 && fstat(drive.currentFd.Get(), &held) == 0 && held.st_nlink == 0) {
    // The directory was removed: what stands under its names now, if anything.
    drive.currentFd = UniqueFd(HostOpen(HostDirOf(drive, drive.currentDir), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  if (!EnterProcessDir(drive)) {
    // The directory went away meanwhile: the drive falls back to its root.
    drive.currentDir.clear();
    drive.currentFd = UniqueFd(open(drive.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (chdir(drive.root.c_str()) != 0) {
      // Nothing more to fall back to; DOS paths still resolve.
    }
  }
  return true;
}

std::string GetCurrentDir(char drive) {
  DosState& dos = Dos();
  char letter = DriveLetter(drive);
  auto found = dos.drives.find(letter);
  if (found == dos.drives.end()) return std::string();
  FollowCurrentDir(found->second);
  return FormatDosPath(letter, DosNamesBelow(found->second.root, found->second.currentDir));
}

uint16_t ChangeDir(std::string_view path) {
  ResolvedPath resolved;
  uint16_t code = Resolve(path, resolved);
  if (code == doserr::kInvalidDrive || code == doserr::kTooManyOpenFiles) return code;
  if (code != 0) return doserr::kPathNotFound;
  return EnterDirectory(resolved.drive, resolved.hostParts);
}

KeptDir KeepCurrentDir(char drive) {
  KeptDir kept;
  kept.drive = DriveLetter(drive);
  auto found = Dos().drives.find(kept.drive);
  if (found == Dos().drives.end()) return kept;
  FollowCurrentDir(found->second);
  kept.hostParts = found->second.currentDir;
  if (found->second.currentFd.Get() >= 0) {
    int fd = fcntl(found->second.currentFd.Get(), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
      kept.held = std::shared_ptr<const int>(new int(fd), [](const int* held) {
        close(*held);
        delete held;
      });
  }
  return kept;
}

uint16_t ChangeToKept(const KeptDir& kept) {
  if (!SetCurrentDrive(kept.drive)) return doserr::kInvalidDrive;
  if (kept.held) {
    // The directory where it stands now; one that was removed is looked
    // for by the names it had.
    const DriveState& drive = Dos().drives.at(kept.drive);
    std::string path;
    std::vector<std::string> parts;
    if (HostPathOfDirectory(*kept.held, path) && RelativeToRoot(drive.root, path, parts))
      return EnterHeld(kept.drive, UniqueFd(fcntl(*kept.held, F_DUPFD_CLOEXEC, 0)), parts);
  }
  return EnterDirectory(kept.drive, kept.hostParts);
}

uint16_t FullPath(std::string_view path, std::string& full) {
  DosPath parsed;
  uint16_t code = ParseDosPath(path, parsed);
  if (code != 0) return code;
  std::vector<std::string> names = DosNamesBelow(Dos().drives.at(parsed.drive).root, parsed.base);
  for (const std::string& component : parsed.components) names.push_back(dosname::UpperCase(component));
  full = FormatDosPath(parsed.drive, names);
  return 0;
}

uint16_t FreeSpace(char drive, uint64_t& bytes) {
  char letter = DriveLetter(drive);
  if (!DriveExists(letter)) return doserr::kInvalidDrive;
  struct statvfs info {};
  if (fstatvfs(Dos().drives.at(letter).currentFd.Get(), &info) != 0 &&
      statvfs(Dos().drives.at(letter).root.c_str(), &info) != 0)
    return DosErrorFromErrno(errno);
  bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  return 0;
}

uint16_t HostPathOf(std::string_view dosPath, std::string& hostPath) {
  ResolvedPath resolved;
  uint16_t code = Resolve(dosPath, resolved);
  if (code != 0) return code;
  hostPath = resolved.host;
  return 0;
}

std::string HostNameOf(std::string_view dosPath) {
  std::string_view last = LastComponent(dosPath);
  if (last.empty() || last == "." || last == "..") return {};
  ResolvedPath resolved;
  if (Resolve(dosPath, resolved) != 0 || resolved.isRoot || !resolved.parentFound) return {};
  struct stat info {};
  if (HostLstat(resolved.host, info) != 0) return {};
  bool exact = false;
  return dosname::HostToCp437(std::filesystem::path(resolved.host).filename().string(), exact);
}

std::string DosPathOf(const std::string& hostPath) {
  std::filesystem::path path(hostPath);
  if (path.is_relative()) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return std::string();
    path = std::filesystem::path(cwd) / path;
  }
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  std::vector<std::string> parts;
  const auto* drive = DriveOfHostPath(normal, parts);
  if (drive == nullptr) {
    normal = CanonicalRoot(normal);
    drive = DriveOfHostPath(normal, parts);
  }
  if (drive == nullptr) return std::string();
  return FormatDosPath(drive->first, DosNamesBelow(drive->second.root, parts));
}

}  // namespace zent::platform
