// Replacement files: a temporary file beside the file it is to replace,
// put in place whole by DosCommitReplacement and removed on any other way
// out (an ending signal included).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace zent::platform {

// The file a host path stands for: a link's final target, so that the link
// survives a replacement; the path itself when nothing (or a dangling link) is there.
std::string FinalTarget(const std::string& hostPath);

// The process's umask, read without changing it.
mode_t CurrentUmask();

// Starts a replacement of the host file `target` with permissions `mode`,
// as a handle on `drive`. `replacesExisting` false: the commit refuses to
// land on a file that appeared at `target` meanwhile. 0, 4 or the host's error.
uint16_t StartReplacement(const std::string& target, mode_t mode, bool replacesExisting, char drive, uint16_t& handle);

}  // namespace zent::platform
