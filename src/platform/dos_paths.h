// DOS paths: parsing by the DOS rules (drive, that drive's current
// directory, upper case, "." and ".." folded) and resolution to host paths
// through each directory's listing (names, aliases, case-insensitive host names).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_state.h"

namespace zent::platform {

struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;  // upper case, below the root
};

// 0, 15 (no such drive) or 3 (empty path, ".." above the root).
uint16_t ParseDosPath(std::string_view path, DosPath& out);
// "C:\WORK\README.TXT"; "C:\" for the root.
std::string FormatDosPath(const DosPath& path);

struct ResolvedPath {
  DosPath dos;            // with each found component's DOS name
  std::string host;       // absolute host path
  std::string hostParent; // host directory holding the last component
  bool isRoot = false;    // the path is the drive's root
  bool parentFound = false;  // every component but the last is an existing directory
};

// Resolves a parsed path; components that name nothing are taken as given.
void ResolveDosPath(const DosPath& path, ResolvedPath& out);
// Parses and resolves: 0, 15 or 3.
uint16_t Resolve(std::string_view path, ResolvedPath& out);

// Resolves the name a file is to be made under: 0; 15 (no such drive); 3 (a
// wildcard name, or its directory missing); 5 (a drive's root).
uint16_t ResolveNewFileName(std::string_view path, ResolvedPath& out);

// The last component of a DOS path: what follows its last "\", "/" or ":".
std::string_view LastComponent(std::string_view path);

// True when the last component holds "*" or "?": no file may be made so.
bool HasWildcardName(std::string_view path);

// True when a path names a character device (LPT1, PRN, NUL, CON), in any
// directory, with or without a trailing ":" or an extension.
bool IsDevicePath(std::string_view path);

// The host root of a drive joined with a host name.
std::string JoinHost(const std::string& directory, const std::string& name);

}  // namespace zent::platform
