#include "runner/child_environment.h"

#include <cstring>
#include <span>

#include "platform/exec/environment.h"
#include "platform/machine/machine.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"

namespace zent::runner {

namespace {

constexpr size_t kRoom = 256;        // added to the old block's size for the new entry
constexpr size_t kEntryLimit = 255;  // longest entry copied (and longest prompt entry)

// Appends an entry and its NUL.
size_t PutEntry(uint8_t* block, size_t at, std::string_view entry) {
  entry = entry.substr(0, std::min(entry.size(), kEntryLimit));
  std::memcpy(block + at, entry.data(), entry.size());
  at += entry.size();
  block[at] = 0;
  return at + 1;
}

bool IsPromptEntry(std::string_view entry) { return entry.substr(0, entry.find('=')) == "PROMPT"; }

}  // namespace

void InstallChildEnvironment(std::string_view promptEntry) {
  std::span<const uint8_t> old = platform::EnvironmentBlock();
  size_t size = platform::EnvironmentSize() + kRoom;
  platform::HeapArena& heap = platform::CurrentMachine().Heap();
  // The arena hands out 16-byte granules, so the block starts on a paragraph.
  void* taken = heap.MaxAvail() >= size ? heap.Allocate(size) : nullptr;
  if (taken == nullptr) {
    toolkit::WriteLn("Insufficient memory");
    runtime::Halt(0);
  }
  auto* block = static_cast<uint8_t*>(taken);
  std::memset(block, 0, size);

  size_t at = PutEntry(block, 0, promptEntry);
  size_t from = 0;
  while (from < old.size() && old[from] != 0) {
    size_t end = from;
    while (end < old.size() && old[end] != 0) ++end;
    std::string_view entry(reinterpret_cast<const char*>(old.data() + from), end - from);
    if (!IsPromptEntry(entry)) at = PutEntry(block, at, entry);
    from = end + 1;
  }
  block[at++] = 0;
  // What followed the list (string count, program path, padding) goes on unchanged.
  if (from + 1 < old.size()) {
    size_t tail = old.size() - (from + 1);
    std::memcpy(block + at, old.data() + from + 1, tail);
  }
  platform::SetEnvironmentBlock(std::span<const uint8_t>(block, size));
}

}  // namespace zent::runner
