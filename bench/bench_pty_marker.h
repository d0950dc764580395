// Reading a program's terminal output until a text shows: the benchmarks that
// time or measure a peer "until its list is drawn" wait for a name on its
// pseudo-terminal this way.
#pragma once
#include <poll.h>
#include <unistd.h>

#include <string>

namespace zent::bench {

// Reads `master` until `marker` has been written (true), or until the
// program ends or writes nothing for `quietMs` (false). A marker split
// across reads is found: the last bytes read are kept for the next.
inline bool WaitForMarker(int master, const std::string& marker, int quietMs) {
  std::string seen;
  char buffer[65536];
  while (true) {
    pollfd wait{master, POLLIN, 0};
    if (poll(&wait, 1, quietMs) <= 0) return false;
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
    if (seen.find(marker) != std::string::npos) return true;
    if (seen.size() > marker.size()) seen.erase(0, seen.size() - marker.size());
  }
}

}  // namespace zent::bench
