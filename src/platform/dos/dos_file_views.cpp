// Read-only views of open files, for work that looks at every byte of a large
// file once (the combine's copy): the host's page cache is read in place.
#include <sys/mman.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"

namespace zent::platform {

const char* DosMapView(uint16_t handle, uint64_t offset, size_t count) {
  HandleSlot* slot = Dos().handles.Open(handle);
  if (slot == nullptr || slot->kind != HandleKind::kFile || count == 0) return nullptr;
  void* view = mmap(nullptr, count, PROT_READ, MAP_PRIVATE, slot->fd, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return nullptr;
  madvise(view, count, MADV_SEQUENTIAL);
  return static_cast<const char*>(view);
}

void DosUnmapView(const char* view, size_t count) {
  if (view != nullptr) munmap(const_cast<char*>(view), count);
}

size_t DosViewAlignment() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace zent::platform
