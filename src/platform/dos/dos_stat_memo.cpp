#include "platform/dos/dos_stat_memo.h"

#include <cerrno>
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
};

StatMemoState& Memo() { return Unit<StatMemoState>(); }

}  // namespace

StatMemoScope::StatMemoScope() { ++Memo().depth; }

StatMemoScope::~StatMemoScope() {
  StatMemoState& memo = Memo();
  if (--memo.depth == 0) memo.answers.clear();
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
  int result = HostStat(path, info);
  if (memo.answers.size() < kRemembered) {
    int error = errno;
    memo.answers.push_back({path, result, error, info});
    errno = error;
  }
  return result;
}

}  // namespace zent::platform
