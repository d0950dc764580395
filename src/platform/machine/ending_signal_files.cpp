#include "platform/machine/ending_signal_files.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zent::platform {
namespace {

constexpr int kEntries = 4;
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
  for (Entry& entry : gEntries)
    if (entry.listed.exchange(false)) unlink(entry.hostPath);
}

}  // namespace zent::platform
