/*
 * Turns a DOS path into the host path it stands for, and host names back into DOS names.
 * ParseDosPath does the textual part, folding dots and starting a relative path from the drive's
 * current directory; ResolveDosPath then walks the components through the directory listings.
 * Resolve runs both and reports a DOS error code, which ResolveNewFileName narrows for a file
 * about to be made. Drives and listings come from the state behind Dos().
 */
#include "platform/dos/dos_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_stat_memo.h"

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
  // The colon of LPT1: has to go first, as LastComponent cuts at a colon and would return nothing.
  // A bare drive such as C: is two characters long and keeps its colon.
  if (path.size() > 2 && path.back() == ':') path.remove_suffix(1);
  return dosname::IsDeviceName(LastComponent(path));
}

std::string JoinHost(const std::string& directory, std::string_view name) {
  std::string path;
  path.reserve(directory.size() + 1 + name.size());
  path = directory;
  AppendHost(path, name);
  return path;
}

void AppendHost(std::string& path, std::string_view name) {
  // A drive rooted at the host's / would otherwise give //NAME.
  if (path != "/") path += '/';
  path += name;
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
  out.base.clear();
  out.components.clear();
  // C:NAME starts from that drive's own current directory, C:\NAME from its root with an empty
  // base. The base is a copy, so folding ".." below leaves currentDir alone.
  if (path.empty() || !IsSeparator(path.front())) {
    FollowCurrentDir(found->second);
    out.base = found->second.currentDir;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // With WORK\SUB current, ..\A\..\B takes SUB from the base, then A from the components, and
      // ends as base WORK and component B.
      std::vector<std::string>& from = out.components.empty() ? out.base : out.components;
      if (from.empty()) return 3;
      from.pop_back();
      continue;
    }
    // "README." names README, as DOS reads it.
    while (component.size() > 1 && component.back() == '.') component.remove_suffix(1);
    out.components.emplace_back(component);
  }
  return 0;
}

std::string FormatDosPath(char drive, const std::vector<std::string>& dosNames) {
  std::string text{drive, ':'};
  if (dosNames.empty()) return text + "\\";
  for (const std::string& name : dosNames) {
    text.push_back('\\');
    text += name;
  }
  return text;
}

std::vector<std::string> DosNamesBelow(const std::string& root, const std::vector<std::string>& hostParts) {
  DosState& dos = Dos();
  std::vector<std::string> names;
  std::string host = root;
  for (size_t i = 0; i < hostParts.size(); ++i) {
    const ListingEntry* entry = nullptr;
    auto listing = dos.listings.Get(host, i == 0);
    if (listing) entry = listing->FindHost(hostParts[i]);
    bool exact = false;
    // A name without a listing entry is shown upper-cased but not shortened, so the result keeps
    // one name per host part.
    names.push_back(entry ? std::string(entry->dosName)
                          : dosname::UpperCase(dosname::HostToCp437(hostParts[i], exact)));
    host = JoinHost(host, hostParts[i]);
  }
  return names;
}

// The drive must exist, as ParseDosPath has checked: at() throws otherwise. The path is used up,
// its base moving into out.
void ResolveDosPath(DosPath&& path, ResolvedPath& out) {
  DosState& dos = Dos();
  const DriveState& drive = dos.drives.at(path.drive);
  out.drive = path.drive;
  out.isRoot = path.base.empty() && path.components.empty();
  out.ambiguous = false;
  out.outOfDescriptors = false;
  // The host path is built in place; the parent is taken before the last
  // component is added to it.
  std::string host = drive.root;
  for (size_t i = 0; i < path.base.size(); ++i) {
    if (i + 1 == path.base.size()) out.hostParent = host;
    AppendHost(host, path.base[i]);
  }
  if (path.base.empty()) out.hostParent = host;
  out.hostParts = std::move(path.base);
  bool listed = true;  // `host` is a directory whose listing names the next component
  for (const std::string& component : path.components) {
    // Replaces the parent taken from the base, which holds only when no components follow.
    if (&component == &path.components.back()) out.hostParent = host;
    // Held while the match points into it.
    std::shared_ptr<const DirectoryListing> listing;
    NameMatch match;
    if (listed) {
      // An entry of exactly the name typed needs no reading of a directory
      // that may hold a million names.
      std::string exact = dos.listings.ExactEntry(host, component);
      if (!exact.empty()) {
        out.hostParts.push_back(std::move(exact));
        AppendHost(host, out.hostParts.back());
        continue;
      }
      // errno is read right after a failed Get, so no call that could change it may come between.
      listing = dos.listings.Get(host, out.hostParts.empty());
      if (listing) match = listing->Match(component);
      else if (errno == EMFILE || errno == ENFILE) out.outOfDescriptors = true;
    }
    if (match.ambiguous) out.ambiguous = true;
    // Below an unmatched name there is nothing to list, so the remaining components are taken as
    // typed, in upper case.
    if (match.entry == nullptr) listed = false;
    out.hostParts.push_back(match.entry ? std::string(match.entry->hostName)
                                        : dosname::Cp437ToHost(dosname::UpperCase(component)));
    AppendHost(host, out.hostParts.back());
  }
  out.host = std::move(host);
  struct stat info {};
  // One stat of the parent covers the directories above it too, since it fails when a step on the
  // way is missing.
  out.parentFound = out.isRoot || (MemoHostStat(out.hostParent, info) == 0 && S_ISDIR(info.st_mode));
}

uint16_t Resolve(std::string_view path, ResolvedPath& out) {
  StatMemoScope oneLook;
  DosPath parsed;
  uint16_t code = ParseDosPath(path, parsed);
  if (code != 0) return code;
  ResolveDosPath(std::move(parsed), out);
  if (out.outOfDescriptors) return doserr::kTooManyOpenFiles;
  return out.ambiguous ? 5 : 0;
}

uint16_t ResolveNewFileName(std::string_view path, ResolvedPath& out) {
  if (HasWildcardName(path)) return doserr::kPathNotFound;
  uint16_t code = Resolve(path, out);
  // A name two host files answer to ignoring case is never guessed at.
  if (code == doserr::kInvalidDrive || code == doserr::kAccessDenied || code == doserr::kTooManyOpenFiles) return code;
  // Resolve returns 0 even when the last component names nothing, as a new file's name may; a
  // missing directory shows only in parentFound. The root passes here, its parentFound being true,
  // and is refused next.
  if (code != 0 || !out.parentFound) return doserr::kPathNotFound;
  if (out.isRoot) return doserr::kAccessDenied;
  return 0;
}

}  // namespace zent::platform
