// One DOS call asks about the same host path more than once: resolving a
// name stats its directory to follow the current directory, to take the
// exact name typed and to tell whether the parent exists, and an open stats
// the file that the exact name was checked by. Within a StatMemoScope each
// path is stat'ed once and asked again from that answer, as if the call's
// looks were all taken at the moment of the first. The memo ends with the
// outermost scope, so the next call sees the file system afresh.
//
// A call that has found the current directory where its path says (the
// path and the held descriptor the same directory) anchors that path to the
// descriptor for the rest of the scope: paths below it are stat'ed and
// opened relative to the descriptor, a walk of their last names only where
// each would walk every directory from the root again.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace zent::platform {

class StatMemoScope {
 public:
  StatMemoScope();
  ~StatMemoScope();
  StatMemoScope(const StatMemoScope&) = delete;
  StatMemoScope& operator=(const StatMemoScope&) = delete;
};

// As HostStat (links followed; -1 with errno on failure), answered from the
// open scope's memo when the path was stat'ed in it; outside a scope a
// plain HostStat.
int MemoHostStat(const std::string& path, struct stat& info);

// Within the open scope, paths below `directory` go through `fd` (a
// directory the caller holds open, found at `directory` in this scope);
// outside a scope nothing is anchored. The last anchor set holds.
void AnchorDirectory(const std::string& directory, int fd);

// As HostOpen, below the scope's anchor through its descriptor.
int MemoHostOpen(const std::string& path, int flags, mode_t mode = 0);

}  // namespace zent::platform
