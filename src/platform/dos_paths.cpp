/*
 * Turns a DOS path into a host path in two steps. ParseDosPath folds the text into a drive and a
 * list of components, and ResolveDosPath walks that list down from the drive's host root, asking
 * each directory's listing for the host name. Resolve runs both and leaves its output untouched
 * when parsing fails. Drives, current directories and listings come from the shared DosState.
 */
#include "platform/dos_paths.h"

#include <sys/stat.h>

#include "platform/dos.h"
#include "platform/dos_names.h"

namespace zent::platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string_view LastComponent(std::string_view path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool HasWildcardName(std::string_view path) {
  return LastComponent(path).find_first_of("*?") != std::string_view::npos;
}

bool IsDevicePath(std::string_view path) {
  // LastComponent cuts after a ":", so "LPT1:" would leave nothing to compare; the length test
  // keeps "C:" a drive.
  if (path.size() > 2 && path.back() == ':') path.remove_suffix(1);
  return dosname::IsDeviceName(LastComponent(path));
}

std::string JoinHost(const std::string& directory, const std::string& name) {
  if (directory == "/") return "/" + name;
  return directory + "/" + name;
}

uint16_t ParseDosPath(std::string_view path, DosPath& out) {
  DosState& dos = Dos();
  // An embedded NUL would cut the host name short and name another file.
  if (path.empty() || path.find('\0') != std::string_view::npos) return 3;
  char drive = dos.currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    uint8_t letter = dosname::UpCase(static_cast<uint8_t>(path[0]));
    if (letter < 'A' || letter > 'Z') return 15;
    drive = static_cast<char>(letter);
    path.remove_prefix(2);
  }
  auto found = dos.drives.find(drive);
  if (found == dos.drives.end()) return 15;
  out.drive = drive;
  out.components.clear();
  // Without a leading separator the path starts in that drive's own current directory: with C: in
  // \WORK, "C:SUB\X" gives WORK, SUB, X and "C:" alone gives WORK.
  if (path.empty() || !IsSeparator(path.front())) out.components = found->second.currentDir;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (out.components.empty()) return 3;
      out.components.pop_back();
      continue;
    }
    // "README." names README, as DOS reads it.
    while (component.size() > 1 && component.back() == '.') component.remove_suffix(1);
    out.components.push_back(dosname::UpperCase(component));
  }
  return 0;
}

std::string FormatDosPath(const DosPath& path) {
  std::string text{path.drive, ':'};
  if (path.components.empty()) return text + "\\";
  for (const std::string& component : path.components) {
    text.push_back('\\');
    text += component;
  }
  return text;
}

void ResolveDosPath(const DosPath& path, ResolvedPath& out) {
  DosState& dos = Dos();
  const DriveState& drive = dos.drives.at(path.drive);
  out.dos.drive = path.drive;
  out.dos.components.clear();
  out.isRoot = path.components.empty();
  std::string host = drive.root;
  out.hostParent = host;
  bool listed = true;  // `host` is a directory whose listing names the next component
  for (size_t i = 0; i < path.components.size(); ++i) {
    const std::string& component = path.components[i];
    out.hostParent = host;
    const ListingEntry* entry = nullptr;
    // The entry points into this listing, which must stay in scope until the entry's names are
    // used below.
    std::shared_ptr<const DirectoryListing> listing;
    if (listed) {
      listing = dos.listings.Get(host, i == 0);
      if (listing) entry = listing->Find(component);
    }
    // Nothing below a missing component can be listed, so the rest is taken as given and the walk
    // still yields a full host path.
    if (entry == nullptr) listed = false;
    out.dos.components.push_back(entry ? entry->dosName : component);
    host = JoinHost(host, entry ? entry->hostName : dosname::Cp437ToHost(component));
  }
  out.host = std::move(host);
  struct stat info {};
  // For "\A\B\C" this tests the host path of \A\B, so a file in the middle of a path counts as a
  // missing parent.
  out.parentFound = out.isRoot || (stat(out.hostParent.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

uint16_t Resolve(std::string_view path, ResolvedPath& out) {
  DosPath parsed;
  uint16_t code = ParseDosPath(path, parsed);
  if (code != 0) return code;
  ResolveDosPath(parsed, out);
  return 0;
}

uint16_t ResolveNewFileName(std::string_view path, ResolvedPath& out) {
  if (HasWildcardName(path)) return doserr::kPathNotFound;
  uint16_t code = Resolve(path, out);
  // A bad drive keeps its own code and other failures become "path not found". The code is tested
  // before parentFound, which Resolve has not set when it fails.
  if (code == doserr::kInvalidDrive) return code;
  if (code != 0 || !out.parentFound) return doserr::kPathNotFound;
  if (out.isRoot) return doserr::kAccessDenied;
  return 0;
}

}  // namespace zent::platform
