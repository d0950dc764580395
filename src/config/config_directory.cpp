/*
 * Works out where the user's settings directory lies, from the environment or else the account
 * database, and creates it level by level. An empty path means that no absolute base is known, so
 * callers must test for it before they have the path made.
 */
#include "config/config_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/machine/machine.h"

namespace zent::config {
namespace {

std::string HomeDirectory() {
  std::string home = platform::GetHostEnv("HOME");
  if (!home.empty() && home.front() == '/') return home;
  // A machine given an environment of its own has nothing else to go by.
  if (!platform::CurrentMachine().Config().useProcessEnvironment) return {};
  const passwd* account = getpwuid(geteuid());
  if (account == nullptr || account->pw_dir == nullptr || account->pw_dir[0] != '/') return {};
  return account->pw_dir;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ConfigDirectoryPath() {
  std::string configHome = platform::GetHostEnv("XDG_CONFIG_HOME");
  if (configHome.empty() || configHome.front() != '/') {
    std::string home = HomeDirectory();
    if (home.empty()) return {};
    configHome = WithoutTrailingSlashes(home) + "/.config";
  }
  configHome = WithoutTrailingSlashes(configHome);
  // A base of "/" is dropped, so the result is "/zent" and not "//zent".
  return (configHome == "/" ? "" : configHome) + "/zent";
}

uint16_t MakeConfigDirectory(const std::string& hostPath) {
  // The search starts at 1 to skip the root slash: "/a/b" makes "/a", then "/a/b", where find
  // gives npos and substr takes the whole path.
  for (size_t slash = hostPath.find('/', 1);; slash = hostPath.find('/', slash + 1)) {
    std::string part = hostPath.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return platform::DosErrorFromErrno(errno);
    if (slash == std::string::npos) break;
  }
  // mkdir reports EEXIST for a plain file too, so this last look decides whether a directory
  // stands there.
  struct stat info {};
  if (stat(hostPath.c_str(), &info) != 0) return platform::DosErrorFromErrno(errno);
  return S_ISDIR(info.st_mode) ? platform::doserr::kOk : platform::doserr::kAccessDenied;
}

}  // namespace zent::config
