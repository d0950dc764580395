// Acquiring and releasing the space that holds the program image while a
// child runs, and the runner unit's start.
#include <sys/statvfs.h>

#include <limits>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/dos_ending_signal_files.h"
#include "platform/machine/machine.h"
#include "platform/memory/expanded_memory.h"
#include "platform/memory/extended_memory.h"
#include "runner/drive_kind.h"
#include "runner/runner_state.h"
#include "runner/swap_file_place.h"
#include "runner/swap_runner.h"
#include "runtime/exit_chain.h"

namespace zent::runner {

namespace {

constexpr uint8_t kSwapFileHidden = platform::dosattr::kHidden | platform::dosattr::kSystem;

struct RunnerUnit {
  RunnerOptions options;
  RunnerState state;
  FreeSpaceQuery freeSpace;
};

RunnerUnit& Unit() { return platform::Unit<RunnerUnit>(); }

// The size of the image: the heap arena from its base up to the heap top.
int32_t ComputeSwapBytes() {
  size_t top = platform::CurrentMachine().Heap().HeapTop();
  if (top > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(top);
}

bool AcquireEms(RunnerState& state) {
  if (!platform::EmsPresent()) return false;
  uint16_t segment = 0;
  if (platform::EmsGetPageFrame(segment) != platform::emserr::kOk || segment == 0) return false;
  uint32_t pages = (static_cast<uint32_t>(state.swapBytes) + platform::kEmsPageBytes - 1) / platform::kEmsPageBytes;
  if (pages > std::numeric_limits<uint16_t>::max()) return false;
  uint16_t handle = 0;
  if (platform::EmsAllocatePages(static_cast<uint16_t>(pages), handle) != platform::emserr::kOk) return false;
  state.pageFrame = segment;
  state.memoryHandle = handle;
  state.usingEms = true;
  return true;
}

bool AcquireXms(RunnerState& state) {
  uint32_t kilobytes = (static_cast<uint32_t>(state.swapBytes) + 1023) / 1024;
  uint16_t handle = 0;
  if (!platform::XmsAllocate(kilobytes, handle)) return false;
  state.memoryHandle = handle;
  state.usingXms = true;
  return true;
}

uint64_t FreeBytesAt(const SwapFilePlace& place) {
  const FreeSpaceQuery& query = Unit().freeSpace;
  uint64_t bytes = 0;
  uint16_t code = platform::doserr::kOk;
  if (query) {
    code = query(place.drive, bytes);
  } else if (!place.hostDirectory.empty()) {
    // The runtime directory's own file system, whatever the drive's current directory is on.
    struct statvfs info {};
    if (statvfs(place.hostDirectory.c_str(), &info) != 0) return 0;
    bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  } else {
    code = platform::FreeSpace(place.drive, bytes);
  }
  return code == platform::doserr::kOk ? bytes : 0;  // an invalid drive has no room
}

bool AcquireFile(RunnerState& state, std::string_view swapFileName, const RunnerOptions& options) {
  if (swapFileName.empty()) return false;
  state.swapFileName = swapFileName;
  SwapFilePlace place = PlaceSwapFile(state.swapFileName.view());
  if (place.dosPath.empty()) {
    state.swapFileProblem = "Unable to create the swap file in " + place.shownDirectory + "!";
    return false;
  }
  if (!options.allowFloppySwap && IsFloppyDrive(place.drive)) return false;
  if (FreeBytesAt(place) <= static_cast<uint64_t>(state.swapBytes)) {
    state.swapFileProblem = "Not enough room for the swap file in " + place.shownDirectory + "!";
    return false;
  }
  state.swapFilePath = place.dosPath;
  const std::string& name = state.swapFilePath;
  // The image holds the program's memory: the file is the user's alone and
  // never reached through a link. A leftover of an interrupted run is
  // replaced, a planted link removed; the handle is read-write and never
  // inherited by the child.
  uint16_t handle = 0;
  if (platform::DosCreatePrivate(name, options.hiddenSwapFile ? kSwapFileHidden : 0, handle) != platform::doserr::kOk) {
    state.swapFileProblem = "Unable to create the swap file in " + place.shownDirectory + "!";
    return false;
  }
  state.fileHandle = handle;
  state.usingFile = true;
  state.endingSignalEntry = platform::RemoveAtEndingSignal(name);
  return true;
}

}  // namespace

RunnerOptions& Options() { return Unit().options; }

RunnerState& State() { return Unit().state; }

const std::string& SwapFileProblem() { return State().swapFileProblem; }

void SetFreeSpaceQuery(FreeSpaceQuery query) { Unit().freeSpace = std::move(query); }

void InitRunnerUnit() {
  RunnerState& state = State();
  state = RunnerState{};
  state.xmsEntry = platform::XmsPresent();
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    ReleaseSwapSpace();
    runtime::Exit().exitProc = *previous;
  });
}

bool AcquireSwapSpace(std::string_view swapFileName) {
  RunnerState& state = State();
  const RunnerOptions& options = Options();
  if (state.usingEms || state.usingXms || state.usingFile) return false;
  state.swapFileProblem.clear();
  state.swapBytes = ComputeSwapBytes();
  if (state.swapBytes <= 0) return false;
  if (options.useEms && AcquireEms(state)) return true;
  if (options.useXms && state.xmsEntry && AcquireXms(state)) return true;
  return AcquireFile(state, swapFileName, options);
}

void ReleaseSwapSpace() {
  RunnerState& state = State();
  if (state.usingEms) {
    platform::EmsDeallocatePages(state.memoryHandle);
    state.usingEms = false;
  } else if (state.usingXms) {
    // A block the driver will not free stays held, so no later run can swap.
    if (platform::XmsFree(state.memoryHandle)) state.usingXms = false;
  } else {
    RemoveSwapFile();
  }
}

void RemoveSwapFile() {
  RunnerState& state = State();
  if (!state.usingFile) return;
  platform::DosClose(state.fileHandle);
  // Removed as it stands (a link is never followed); its attributes go with it.
  platform::DosDelete(state.swapFilePath);
  platform::ForgetAtEndingSignal(state.endingSignalEntry);
  state.endingSignalEntry = -1;
  state.usingFile = false;
}

}  // namespace zent::runner
