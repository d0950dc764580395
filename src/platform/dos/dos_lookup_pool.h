// Looks up the entries of one search call on a small pool of threads, so
// that no core waits on each entry's calls in turn, and on a slow file
// system (every call a round trip) many calls are on their way at once.
// The results reach the caller's thread in the entries' order. The pool is
// bounded: its threads are started by Run and joined before it returns (also
// when the consumer throws); it begins with one thread per core this
// process may run on (at least 2) and grows towards kMaxThreads only while
// a lookup takes far longer than a core needs for it (the thread waits on
// the file system); the results wait in a ring of kWindow entries, so
// memory does not grow with the directory.
#pragma once
#include <cstddef>
#include <functional>

#include "platform/dos/dos_entry_lookup.h"

namespace zent::platform {

class LookupPool {
 public:
  static constexpr size_t kMaxThreads = 32;
  static constexpr size_t kWindow = 8192;
  // Below this many entries the caller's thread looks them up alone.
  static constexpr size_t kAloneBelow = 64;

  // lookUp(i, facts): looks up entry i (any thread); false when it is not found.
  using LookUp = std::function<bool(size_t, EntryFacts&)>;
  // consume(i, facts): entry i found (the calling thread, in order); false stops.
  using Consume = std::function<bool(size_t, const EntryFacts&)>;
  // Entries 0..count-1; returns false when consume stopped early.
  static bool Run(size_t count, const LookUp& lookUp, const Consume& consume);
  // The same, with `prepare` run on the calling thread first while the
  // lookups are already under way, up to `window` entries ahead of it (at
  // least kWindow): work the consumer needs that does not need the lookups.
  static bool Run(size_t count, const LookUp& lookUp, const Consume& consume, const std::function<void()>& prepare,
                  size_t window);
};

}  // namespace zent::platform
