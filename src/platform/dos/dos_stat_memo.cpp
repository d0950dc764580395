#include "platform/dos/dos_stat_memo.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/dos/dos_host_files.h"
#include "platform/machine/machine.h"

namespace zent::platform {
namespace {

// A call asks about a handful of paths; past these it stats as it goes.
constexpr size_t kRemembered = 8;

struct StatAnswer {
  std::string path;
  int result = 0;
  int error = 0;
  struct stat info {};
};

struct StatMemoState {
  int depth = 0;
  std::vector<StatAnswer> answers;
  std::string anchor;  // a directory's host path, empty for none
  int anchorFd = -1;   // that directory, held by the caller for the scope
};

StatMemoState& Memo() { return Unit<StatMemoState>(); }

// The part of `path` below the anchor (the rest of the path, so it ends with
// the path's zero byte), or nullptr where it is not below it (or where even
// that part is too long for one call).
const char* BelowAnchor(const StatMemoState& memo, const std::string& path) {
  if (memo.depth == 0 || memo.anchorFd < 0 || memo.anchor.empty()) return nullptr;
  size_t prefix = memo.anchor == "/" ? 1 : memo.anchor.size() + 1;
  if (path.size() <= prefix || path.size() - prefix >= PATH_MAX) return nullptr;
  if (path.compare(0, memo.anchor.size(), memo.anchor) != 0 || path[prefix - 1] != '/') return nullptr;
  return path.c_str() + prefix;
}

int AnchoredStat(const StatMemoState& memo, const std::string& path, struct stat& info) {
  const char* below = BelowAnchor(memo, path);
  return below == nullptr ? HostStat(path, info) : fstatat(memo.anchorFd, below, &info, 0);
}

}  // namespace

StatMemoScope::StatMemoScope() { ++Memo().depth; }

StatMemoScope::~StatMemoScope() {
  StatMemoState& memo = Memo();
  if (--memo.depth == 0) {
    memo.answers.clear();
    memo.anchor.clear();
    memo.anchorFd = -1;
  }
}

int MemoHostStat(const std::string& path, struct stat& info) {
  StatMemoState& memo = Memo();
  if (memo.depth == 0) return HostStat(path, info);
  for (const StatAnswer& answer : memo.answers) {
    if (answer.path != path) continue;
    info = answer.info;
    if (answer.result != 0) errno = answer.error;
    return answer.result;
  }
  int result = AnchoredStat(memo, path, info);
  if (memo.answers.size() < kRemembered) {
    int error = errno;
    memo.answers.push_back({path, result, error, info});
    errno = error;
  }
  return result;
}

void AnchorDirectory(const std::string& directory, int fd) {
  StatMemoState& memo = Memo();
  if (memo.depth == 0) return;
  memo.anchor = directory;
  memo.anchorFd = fd;
}

int MemoHostOpen(const std::string& path, int flags, mode_t mode) {
  const StatMemoState& memo = Memo();
  const char* below = BelowAnchor(memo, path);
  return below == nullptr ? HostOpen(path, flags, mode) : openat(memo.anchorFd, below, flags, mode);
}

}  // namespace zent::platform
