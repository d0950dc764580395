// Finding ZENT.CFG in one directory and reading it.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_host_file.h"
#include "platform/dos/dos.h"
#include "runtime/io_result.h"

namespace zent::config {
namespace {

constexpr size_t kNameLength = sizeof kConfigName - 1;

// The names in the directory equal to ZENT.CFG ignoring case. Only the names
// are compared: no entry is looked at and no DOS name is made, so the pass
// costs what reading the directory costs.
std::vector<std::string> CaseMatches(const HostDirectory& directory, bool& listed) {
  std::vector<std::string> names;
  listed = false;
  int fd = openat(directory.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    HaltWhenOutOfDescriptors();
    return names;
  }
  DIR* stream = fdopendir(fd);
  if (stream == nullptr) {
    close(fd);
    HaltWhenOutOfDescriptors();
    return names;
  }
  listed = true;
  while (const dirent* entry = readdir(stream)) {
    // The comparison stops at a shorter name's end before its last byte is read.
    if (strncasecmp(entry->d_name, kConfigName, kNameLength) == 0 && entry->d_name[kNameLength] == '\0')
      names.emplace_back(entry->d_name);
  }
  closedir(stream);
  return names;
}

}  // namespace

std::string FindConfigEntry(const HostDirectory& directory) {
  bool listed = false;
  std::vector<std::string> names = CaseMatches(directory, listed);
  // A directory that cannot be listed may still be searched: its exact name.
  if (!listed) names = {kConfigName};
  std::string exact, only;
  bool exactIsFile = false, onlyIsFile = false;
  int entries = 0;
  for (const std::string& name : names) {
    struct stat info {};
    if (fstatat(directory.Fd(), name.c_str(), &info, 0) != 0) continue;  // a dangling link: no entry
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) continue;      // devices, FIFOs, sockets: no entries
    ++entries;
    only = name;
    onlyIsFile = S_ISREG(info.st_mode);
    if (name == kConfigName) {
      exact = name;
      exactIsFile = onlyIsFile;
    }
  }
  if (!exact.empty()) return exactIsFile ? exact : std::string();
  if (entries == 1 && onlyIsFile) return only;
  return {};
}

uint16_t ReadConfigRecord(const ConfigPlace& place, ConfigRecord& record) {
  // Never blocks: a FIFO put under the name since the search opens at once
  // and is then refused as no file.
  int fd = openat(place.directory->Fd(), place.hostName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return platform::DosErrorFromErrno(errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return platform::doserr::kFileNotFound;
  }
  size_t done = 0;
  uint16_t code = platform::doserr::kOk;
  auto* bytes = reinterpret_cast<char*>(&record);
  while (done < kConfigRecordSize) {
    ssize_t got = read(fd, bytes + done, kConfigRecordSize - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      code = platform::DosErrorFromErrno(errno);
      break;
    }
    if (got == 0) {
      code = runtime::ioerr::kReadPastEnd;
      break;
    }
    done += static_cast<size_t>(got);
  }
  close(fd);
  return code;
}

}  // namespace zent::config
