#include "platform/dos/dos_lookup_pool.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace zent::platform {
namespace {

// Entries a thread takes at a time.
constexpr size_t kBatch = 32;
static_assert(LookupPool::kWindow >= 4 * kBatch);

// The cores this process may run on.
size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 2;
  return static_cast<size_t>(CPU_COUNT(&set));
}

// How often the calling thread gave up its core waiting (on the file system
// while looking up, as it does nothing else then).
long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  // glibc declares the counters inside unions of one member each.
  return usage.ru_nvcsw;  // NOLINT(cppcoreguidelines-pro-type-union-access)
}

struct Slot {
  std::atomic<size_t> ready{0};  // the entry's index + 1 once its result is in
  bool found = false;
  EntryFacts facts;
};

class PoolRun {
 public:
  PoolRun(size_t count, const LookupPool::LookUp& lookUp, size_t window)
      : count_(count),
        window_(window),
        wakeStep_(std::max(kBatch, window / 8 / kBatch * kBatch)),
        lookUp_(lookUp),
        slots_(std::make_unique<Slot[]>(window)) {
    threads_.reserve(LookupPool::kMaxThreads);
  }
  PoolRun(const PoolRun&) = delete;
  PoolRun& operator=(const PoolRun&) = delete;
  ~PoolRun() {
    stop_.store(true);
    consumed_.fetch_add(1);
    consumed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Starts one more thread; false when none could be started.
  bool AddThread() {
    if (threads_.size() >= LookupPool::kMaxThreads) return false;
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }
  size_t Threads() const { return threads_.size(); }

  bool Consume(const LookupPool::Consume& consume) {
    for (size_t i = 0; i < count_; ++i) {
      Slot& slot = slots_[i % window_];
      while (slot.ready.load(std::memory_order_acquire) != i + 1) {
        Publish(i);
        // The threads wait on the file system: more of them keep more calls on their way.
        if (waiting_.exchange(false) && AddThread()) continue;
        uint64_t progress = progress_.load(std::memory_order_acquire);
        if (slot.ready.load(std::memory_order_acquire) == i + 1) break;
        progress_.wait(progress);
      }
      if (slot.found && !consume(i, slot.facts)) return false;
      // Room for the threads as the entries are taken; they are woken in
      // steps of an eighth of the ring (or when this thread waits), as waking
      // every thread for each batch would keep the cores busy switching.
      if ((i + 1) % kBatch == 0) Publish(i + 1, (i + 1) % wakeStep_ == 0);
    }
    return true;
  }

 private:
  void Publish(size_t consumed, bool wake = true) {
    if (consumed_.load(std::memory_order_relaxed) != consumed) consumed_.store(consumed, std::memory_order_release);
    if (!wake || woken_ == consumed) return;
    woken_ = consumed;
    consumed_.notify_all();
  }

  void Work() {
    for (;;) {
      size_t begin = next_.fetch_add(kBatch);
      if (begin >= count_ || stop_.load()) return;
      size_t end = std::min(begin + kBatch, count_);
      // Room in the ring: the entries it held there have been taken.
      for (size_t consumed = consumed_.load(std::memory_order_acquire); consumed + window_ < end && !stop_.load();
           consumed = consumed_.load(std::memory_order_acquire)) {
        consumed_.wait(consumed);
      }
      if (stop_.load()) return;
      long switches = VoluntarySwitches();
      for (size_t i = begin; i < end; ++i) {
        Slot& slot = slots_[i % window_];
        slot.found = lookUp_(i, slot.facts);
        slot.ready.store(i + 1, std::memory_order_release);
      }
      if (VoluntarySwitches() - switches >= static_cast<long>((end - begin) / 2)) waiting_.store(true);
      progress_.fetch_add(1, std::memory_order_release);
      progress_.notify_all();
    }
  }

  const size_t count_;
  const size_t window_;
  const size_t wakeStep_;  // a multiple of kBatch
  const LookupPool::LookUp& lookUp_;
  std::unique_ptr<Slot[]> slots_;
  std::vector<std::thread> threads_;
  std::atomic<size_t> next_{0};      // the first entry no thread has taken
  std::atomic<size_t> consumed_{0};  // the entries the caller has taken, published
  size_t woken_ = 0;                 // consumed_ when the threads were last woken (the caller's own)
  std::atomic<uint64_t> progress_{0};
  std::atomic<bool> waiting_{false};
  std::atomic<bool> stop_{false};
};

bool LookUpAlone(size_t count, const LookupPool::LookUp& lookUp, const LookupPool::Consume& consume) {
  EntryFacts facts;
  for (size_t i = 0; i < count; ++i)
    if (lookUp(i, facts) && !consume(i, facts)) return false;
  return true;
}

}  // namespace

bool LookupPool::Run(size_t count, const LookUp& lookUp, const Consume& consume) {
  return Run(count, lookUp, consume, {}, kWindow);
}

bool LookupPool::Run(size_t count, const LookUp& lookUp, const Consume& consume, const std::function<void()>& prepare,
                     size_t window) {
  if (count < kAloneBelow) {
    if (prepare) prepare();
    return LookUpAlone(count, lookUp, consume);
  }
  PoolRun run(count, lookUp, std::max(window, kWindow));
  size_t threads = std::clamp<size_t>(UsableCores(), 2, kMaxThreads);
  while (run.Threads() < threads && run.AddThread()) {
  }
  if (prepare) prepare();
  if (run.Threads() == 0) return LookUpAlone(count, lookUp, consume);
  return run.Consume(consume);
}

}  // namespace zent::platform
