// One DOS call asks about the same host path more than once: resolving a
// name stats its directory to follow the current directory, to take the
// exact name typed and to tell whether the parent exists, and an open stats
// the file that the exact name was checked by. Within a StatMemoScope each
// path is stat'ed once and asked again from that answer, as if the call's
// looks were all taken at the moment of the first. The memo ends with the
// outermost scope, so the next call sees the file system afresh.
#pragma once
#include <sys/stat.h>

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

}  // namespace zent::platform
