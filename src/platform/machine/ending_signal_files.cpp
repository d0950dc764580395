#include "platform/machine/ending_signal_files.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zent::platform {
namespace {

constexpr int kEntries = 8;
constexpr size_t kPathCapacity = 4096;

// Plain data that a signal handler may read: an entry's path is complete
// before its flag is set, and the flag is cleared before the path changes.
struct Entry {
  std::atomic<bool> listed{false};
  char hostPath[kPathCapacity] = {};
};

Entry gEntries[kEntries];

}  // namespace

int RemoveHostFileAtEndingSignal(std::string_view host) {
  if (host.empty() || host.size() >= kPathCapacity) return -1;
  for (int i = 0; i < kEntries; ++i) {
    Entry& entry = gEntries[i];
    if (entry.listed.load()) continue;
    std::memcpy(entry.hostPath, host.data(), host.size());
    entry.hostPath[host.size()] = '\0';
    entry.listed.store(true);
    return i;
  }
  return -1;
}

void ForgetAtEndingSignal(int entry) {
  if (entry < 0 || entry >= kEntries) return;
  gEntries[entry].listed.store(false);
}

void RemoveEndingSignalFiles() {
  // Files first, then the directories that held them.
  bool directories[kEntries] = {};
  for (int i = 0; i < kEntries; ++i)
    if (gEntries[i].listed.exchange(false) && unlink(gEntries[i].hostPath) != 0) directories[i] = true;
  for (int i = 0; i < kEntries; ++i)
    if (directories[i]) rmdir(gEntries[i].hostPath);
}

}  // namespace zent::platform
