/*
 * Emulates bank switching by copying: each handle owns its pages as bytes, and the frame holds
 * copies of the pages mapped now. Mapping a page or restoring a saved map first writes the frame
 * back to the owning pages, then loads the new ones. Saved maps record which pages were mapped,
 * not their contents. All of it lives in the current machine's unit state, set up from the
 * configuration on first use.
 */
#include "platform/memory/expanded_memory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/machine/machine.h"

namespace zent::platform {

namespace {

constexpr uint16_t kUnmapped = 0xFFFF;
constexpr uint16_t kLastHandle = 254;  // handle 0 belongs to the system

struct Mapping {
  uint16_t handle = 0;
  uint16_t logicalPage = kUnmapped;
};
using PageMap = std::array<Mapping, kEmsPhysicalPages>;

struct EmsHandle {
  std::vector<uint8_t> bytes;  // pages x kEmsPageBytes
  std::optional<PageMap> savedMap;
  uint16_t Pages() const { return static_cast<uint16_t>(bytes.size() / kEmsPageBytes); }
};

// The frame holds copies of the mapped pages; they go back to their pages
// whenever the mapping changes, which is the only way to reach other pages.
struct EmsState {
  bool initialised = false;
  bool present = false;
  uint16_t totalPages = 0;
  std::vector<uint8_t> frame = std::vector<uint8_t>(kEmsPhysicalPages * kEmsPageBytes, 0);
  PageMap map;
  std::map<uint16_t, EmsHandle> handles;
};

// Reads the configuration once per machine; every public function enters through here, so none
// sees unset capacity.
EmsState& State() {
  EmsState& state = Unit<EmsState>();
  if (!state.initialised) {
    const MachineConfig& config = CurrentMachine().Config();
    state.initialised = true;
    state.present = config.emsPresent;
    // 16 MiB gives 1024 pages. The cap at FFFEh keeps page numbers below FFFFh, which means
    // unmapped.
    state.totalPages = static_cast<uint16_t>(std::min<size_t>(config.emsBytes / kEmsPageBytes, 0xFFFE));
  }
  return state;
}

uint16_t AllocatedPages(const EmsState& state) {
  uint32_t pages = 0;
  for (const auto& [_, handle] : state.handles) pages += handle.Pages();
  // The sum fits 16 bits because allocation refuses to go beyond totalPages.
  return static_cast<uint16_t>(pages);
}

uint8_t* FramePage(EmsState& state, int physical) { return state.frame.data() + physical * kEmsPageBytes; }

// Must run before the frame is overwritten, or what the program wrote there is lost. The page
// number needs no range check: Load stores only mappings within the handle, and a handle's size
// never changes.
void WriteBack(EmsState& state) {
  for (int physical = 0; physical < kEmsPhysicalPages; ++physical) {
    const Mapping& m = state.map[physical];
    auto it = state.handles.find(m.handle);
    if (m.logicalPage == kUnmapped || it == state.handles.end()) continue;
    std::memcpy(it->second.bytes.data() + m.logicalPage * kEmsPageBytes, FramePage(state, physical), kEmsPageBytes);
  }
}

void Load(EmsState& state, int physical, Mapping mapping) {
  auto it = state.handles.find(mapping.handle);
  // A saved map can name a handle freed since; such a physical page becomes unmapped, and its
  // frame bytes stay as they were.
  if (mapping.logicalPage == kUnmapped || it == state.handles.end() || mapping.logicalPage >= it->second.Pages()) {
    state.map[physical] = Mapping{};
    return;
  }
  std::memcpy(FramePage(state, physical), it->second.bytes.data() + mapping.logicalPage * kEmsPageBytes, kEmsPageBytes);
  state.map[physical] = mapping;
}

}  // namespace

bool EmsPresent() { return State().present; }

uint8_t EmsGetPageFrame(uint16_t& segment) {
  if (!State().present) return emserr::kInternal;
  segment = kEmsPageFrameSegment;
  return emserr::kOk;
}

uint8_t EmsGetPageCounts(uint16_t& freePages, uint16_t& totalPages) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  totalPages = state.totalPages;
  freePages = static_cast<uint16_t>(state.totalPages - AllocatedPages(state));
  return emserr::kOk;
}

uint8_t EmsAllocatePages(uint16_t pages, uint16_t& handle) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  if (pages == 0) return emserr::kZeroPages;
  if (pages > state.totalPages) return emserr::kMoreThanTotal;
  // With 1024 pages in total and 1000 allocated, a request for 30 ends here, while one for 1025
  // fails the check before.
  if (pages > state.totalPages - AllocatedPages(state)) return emserr::kMoreThanFree;
  // Takes the lowest free number, so the number of a freed handle is used again.
  uint16_t number = 1;
  while (number <= kLastHandle && state.handles.count(number) != 0) ++number;
  if (number > kLastHandle) return emserr::kNoMoreHandles;
  EmsHandle made;
  try {
    // The handle is entered only after its bytes exist, so a failed allocation leaves the table
    // unchanged.
    made.bytes.assign(static_cast<size_t>(pages) * kEmsPageBytes, 0);
  } catch (const std::bad_alloc&) {
    return emserr::kInternal;
  }
  state.handles.emplace(number, std::move(made));
  handle = number;
  return emserr::kOk;
}

uint8_t EmsMapPage(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  auto it = state.handles.find(handle);
  if (it == state.handles.end()) return emserr::kInvalidHandle;
  if (physicalPage >= kEmsPhysicalPages) return emserr::kPhysicalPageRange;
  if (logicalPage != kUnmapped && logicalPage >= it->second.Pages()) return emserr::kLogicalPageRange;
  // Writes back all four physical pages, not just the one being replaced, so a page loaded next
  // from any handle is current.
  WriteBack(state);
  Load(state, physicalPage, Mapping{handle, logicalPage});
  return emserr::kOk;
}

uint8_t EmsDeallocatePages(uint16_t handle) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  auto it = state.handles.find(handle);
  if (it == state.handles.end()) return emserr::kInvalidHandle;
  // A handle that still holds a saved map cannot be freed until the map is restored.
  if (it->second.savedMap) return emserr::kSaveRestore;
  // Unmapping drops the frame's link to the handle; otherwise a later write-back could put old
  // bytes into a new owner of the same number.
  for (Mapping& m : state.map)
    if (m.handle == handle) m = Mapping{};
  state.handles.erase(it);
  return emserr::kOk;
}

uint8_t EmsSavePageMap(uint16_t handle) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  auto it = state.handles.find(handle);
  if (it == state.handles.end()) return emserr::kInvalidHandle;
  if (it->second.savedMap) return emserr::kMapAlreadySaved;
  it->second.savedMap = state.map;
  return emserr::kOk;
}

uint8_t EmsRestorePageMap(uint16_t handle) {
  EmsState& state = State();
  if (!state.present) return emserr::kInternal;
  auto it = state.handles.find(handle);
  if (it == state.handles.end()) return emserr::kInvalidHandle;
  if (!it->second.savedMap) return emserr::kNoSavedMap;
  // Copied out because the reset on the next line destroys the stored map; after it the handle can
  // save again.
  PageMap saved = *it->second.savedMap;
  it->second.savedMap.reset();
  WriteBack(state);
  for (int physical = 0; physical < kEmsPhysicalPages; ++physical) Load(state, physical, saved[physical]);
  return emserr::kOk;
}

// The frame is never resized, so the pointer stays the same across mappings; bytes written through
// it reach the handle's own storage at the next write-back.
uint8_t* EmsPageFrame() { return State().frame.data(); }

}  // namespace zent::platform
