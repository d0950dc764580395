// DOS paths: parsing by the DOS rules (drive, that drive's current
// directory, "." and ".." folded) and resolution to host paths through each
// directory's listing by the one name rule (DOS name or alias, exact host
// name, the single host name equal ignoring case).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_state.h"

namespace zent::platform {

struct DosPath {
  char drive = 'C';
  // Host names below the root of the directory the path starts from: the
  // drive's current directory for a relative path, less what ".." took.
  std::vector<std::string> base;
  std::vector<std::string> components;  // CP437 as typed, after the base
};

// 0, 15 (no such drive) or 3 (empty path, ".." above the root).
uint16_t ParseDosPath(std::string_view path, DosPath& out);
// "C:\WORK\README.TXT" from DOS names below the root; "C:\" for the root.
std::string FormatDosPath(char drive, const std::vector<std::string>& dosNames);
// The DOS names of host names below a drive root, as the listings show them.
std::vector<std::string> DosNamesBelow(const std::string& root, const std::vector<std::string>& hostParts);

struct ResolvedPath {
  char drive = 'C';
  std::vector<std::string> hostParts;  // host names below the drive's root
  std::string host;                    // absolute host path
  std::string hostParent;              // host directory holding the last component
  bool isRoot = false;                 // the path is the drive's root
  bool parentFound = false;            // every component but the last is an existing directory
  bool ambiguous = false;              // a component matches two or more host names ignoring case
  bool outOfDescriptors = false;       // a directory could not be read: no descriptor was left
};

// Resolves a parsed path; components that name nothing are taken as given,
// in upper case.
void ResolveDosPath(DosPath&& path, ResolvedPath& out);
// Parses and resolves: 0, 15, 3, 5 when a component is ambiguous, or 4 when
// a directory on the way could not be read for want of a descriptor.
uint16_t Resolve(std::string_view path, ResolvedPath& out);

// Resolves the name a file is to be made under: 0; 15 (no such drive); 3 (a
// wildcard name, or its directory missing); 5 (a drive's root); 4 (no
// descriptor left).
uint16_t ResolveNewFileName(std::string_view path, ResolvedPath& out);

// The last component of a DOS path: what follows its last "\", "/" or ":".
std::string_view LastComponent(std::string_view path);

// True when the last component holds "*" or "?": no file may be made so.
bool HasWildcardName(std::string_view path);

// True when a path names a character device (LPT1, PRN, NUL, CON), in any
// directory, with or without a trailing ":" (never with an extension).
bool IsDevicePath(std::string_view path);

// The host root of a drive joined with a host name.
std::string JoinHost(const std::string& directory, std::string_view name);
// The same join, made in place: `path` becomes that of `name` within it.
void AppendHost(std::string& path, std::string_view name);

}  // namespace zent::platform
