#include "config/config_locate.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_directory.h"
#include "config/config_file.h"
#include "config/config_host_file.h"
#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/machine/machine.h"

namespace zent::config {
namespace {

// How long after its last change a directory's search result may be kept:
// a change within the same timestamp tick would not show in its times.
constexpr int64_t kTrustAfterNs = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// What the last search of a directory found, kept while the directory is
// provably unchanged, so that the two loads of a start read a large current
// directory once.
struct DirectoryKey {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  off_t size = 0;
  bool operator==(const DirectoryKey&) const = default;
};

struct SearchMemory {
  bool trusted = false;
  DirectoryKey key;
  std::string found;
};

bool KeyOf(const HostDirectory& directory, DirectoryKey& key) {
  struct stat info {};
  if (fstat(directory.Fd(), &info) != 0) return false;
  key = {info.st_dev, info.st_ino, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim), info.st_size};
  return true;
}

std::string SearchRemembered(const HostDirectory& directory) {
  SearchMemory& memory = platform::Unit<SearchMemory>();
  DirectoryKey key;
  if (!KeyOf(directory, key)) return FindConfigEntry(directory);
  if (memory.trusted && memory.key == key) {
    // The entry found may have gone or changed since, without the directory
    // changing: look again at that one name.
    if (memory.found.empty()) return {};
    struct stat info {};
    if (fstatat(directory.Fd(), memory.found.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode)) return memory.found;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  memory.found = FindConfigEntry(directory);
  memory.key = key;
  memory.trusted = std::max(key.modifiedNs, key.changedNs) < Nanoseconds(now) - kTrustAfterNs;
  return memory.found;
}

// The full path of a name; the name itself if DOS cannot expand it.
std::string Expanded(std::string_view name) {
  std::string full;
  if (platform::FullPath(name, full) != platform::doserr::kOk) return std::string(name);
  return full;
}

// A host path as the programs show it: its DOS path where it lies on a drive.
std::string Shown(const std::string& hostPath) {
  std::string dos = platform::DosPathOf(hostPath);
  return dos.empty() ? hostPath : dos;
}

// The host directory of a PATH candidate such as "C:\TOOLS\ZENT.CFG".
std::shared_ptr<const HostDirectory> DirectoryOfCandidate(const std::string& candidate) {
  std::string full;
  if (platform::FullPath(candidate, full) != platform::doserr::kOk) return nullptr;
  size_t backslash = full.rfind('\\');
  if (backslash == std::string::npos) return nullptr;
  std::string directory = full.substr(0, backslash);
  if (directory.size() == 2 && directory[1] == ':') directory += '\\';
  std::string host;
  if (platform::HostPathOf(directory, host) != platform::doserr::kOk) return nullptr;
  return HostDirectory::Open(host);
}

bool Searched(const std::vector<std::shared_ptr<const HostDirectory>>& searched, const HostDirectory& directory) {
  for (const auto& done : searched)
    if (done->SameAs(directory)) return true;
  return false;
}

}  // namespace

LocatedConfig ConfigDirectoryFile() {
  LocatedConfig located;
  std::string directory = ConfigDirectoryPath();
  if (directory.empty()) return located;
  located.name = located.shown = Shown(directory + "/" + kConfigName);
  located.place = {HostDirectory::Open(directory), kConfigName};
  if (located.place.Empty()) located.openError = platform::DosErrorFromErrno(errno);
  return located;
}

LocatedConfig FindConfig() {
  std::vector<std::shared_ptr<const HostDirectory>> searched;
  if (auto working = HostDirectory::Working()) {
    if (std::string found = SearchRemembered(*working); !found.empty())
      return {kConfigName, Expanded(kConfigName), {working, found}};
    searched.push_back(working);
  }
  // PATH of the DOS environment: DOS paths separated by ";". A backslash goes
  // between an entry and the name unless the entry ends in "\" or ":".
  std::string path = platform::GetEnv("PATH");
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t semicolon = rest.find(';');
    std::string candidate(rest.substr(0, semicolon));
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    if (candidate.empty() || (candidate.back() != '\\' && candidate.back() != ':')) candidate += '\\';
    candidate += kConfigName;
    auto directory = DirectoryOfCandidate(candidate);
    if (directory == nullptr || Searched(searched, *directory)) continue;
    if (std::string found = FindConfigEntry(*directory); !found.empty())
      return {candidate, Expanded(candidate), {directory, found}};
    searched.push_back(directory);
  }
  LocatedConfig own = ConfigDirectoryFile();
  if (own.place.directory != nullptr && !Searched(searched, *own.place.directory)) {
    if (std::string found = FindConfigEntry(*own.place.directory); !found.empty()) {
      own.place.hostName = found;
      return own;
    }
  }
  return {};
}

std::string LocateConfig() { return FindConfig().name; }

}  // namespace zent::config
