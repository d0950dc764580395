// A scripted run prepared for the runner: C:\BIN\SH is the host's /bin/sh and
// COMSPEC names it, the user's runtime directory (where the swap file goes)
// is C:\RUN_TIME ("Run Time"), the runner unit is started with the options zent sets,
// and a child starter records each child and, while it "runs", overwrites the
// memory the program gave up, as a real child would.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/exec/environment.h"
#include "platform/exec/exec.h"
#include "platform/machine/machine.h"
#include "platform/memory/dos_memory.h"
#include "runner/runner_state.h"
#include "runner/swap_runner.h"
#include "support/scripted_run.h"

namespace zent::runner::testing {

inline constexpr std::string_view kSwapFile = "$ZENTSWP.$$$";

// What the world looked like while a child ran.
struct ChildSeen {
  platform::ExecPlan plan;
  bool usingEms = false, usingXms = false, usingFile = false;
  uint16_t blockParagraphs = 0;
};

inline zent::testing::RunOptions RunnerRunOptions(bool ems = true, bool xms = true) {
  zent::testing::RunOptions options;
  options.ems = ems;
  options.xms = xms;
  options.environment = {"PATH=", "COMSPEC=C:\\BIN\\SH", "PROMPT=$p$g"};
  return options;
}

class RunnerMachine {
 public:
  // In the root of C:: the runs name their shell and swap files by absolute paths.
  explicit RunnerMachine(zent::testing::RunOptions options = RunnerRunOptions())
      : run(zent::testing::InDriveRoot(std::move(options))) {
    std::filesystem::create_directories(run.root() / "bin");
    std::filesystem::create_symlink("/bin/sh", run.root() / "bin" / "sh");
    std::filesystem::create_directories(run.root() / "Run Time");
    NameRuntimeDirectory();
    InitRunnerUnit();
    Options() = RunnerOptions{.useEms = true, .useXms = true, .allowFloppySwap = false, .hiddenSwapFile = true};
    platform::SetChildStarter([this](const platform::ExecPlan& plan, int& exitCode) {
      const RunnerState& state = State();
      children.push_back({plan, state.usingEms, state.usingXms, state.usingFile, platform::ProgramBlockParagraphs()});
      if (duringChild) duringChild();
      // The child owns the memory above the resident part now.
      platform::HeapArena& heap = run.machine().Heap();
      std::memset(heap.Base(), 0xEE, heap.HeapTop());
      exitCode = 0;
      return platform::doserr::kOk;
    });
  }

  // Fills the heap with `blocks` allocations of `bytes` each holding a
  // pattern, and answers the image (the arena up to the heap top).
  std::vector<uint8_t> FillHeap(int blocks = 3, size_t bytes = 20000) {
    platform::HeapArena& heap = run.machine().Heap();
    uint32_t seed = 12345;
    for (int i = 0; i < blocks; ++i) {
      auto* block = static_cast<uint8_t*>(heap.Allocate(bytes));
      EXPECT_NE(block, nullptr);
      if (block == nullptr) break;
      for (size_t at = 0; at < bytes; ++at) {
        seed = seed * 1103515245u + 12345u;
        block[at] = static_cast<uint8_t>(seed >> 16);
      }
    }
    return Image();
  }

  // Names the run's runtime directory in the program's environment (again,
  // after a test put a block of its own in place).
  void NameRuntimeDirectory() { SetRuntimeDirectory(run.root() / "Run Time"); }
  static void SetRuntimeDirectory(const std::filesystem::path& directory) {
    std::span<const uint8_t> block = platform::EnvironmentBlock();
    std::vector<std::string> entries = platform::EnvironmentEntries(block);
    std::erase_if(entries, [](const std::string& entry) { return platform::EntryName(entry) == "XDG_RUNTIME_DIR"; });
    entries.push_back("XDG_RUNTIME_DIR=" + directory.string());
    platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock(entries, platform::EnvironmentProgramPath(block)));
  }

  // The swap file as the host has it, and as the DOS services name it.
  std::filesystem::path SwapPath() const { return run.root() / "Run Time" / std::string(kSwapFile); }
  static std::string SwapDosPath() { return "C:\\RUN_TI~1\\" + std::string(kSwapFile); }
  bool SwapFileExists() const { return std::filesystem::exists(std::filesystem::symlink_status(SwapPath())); }

  std::vector<uint8_t> Image() {
    platform::HeapArena& heap = run.machine().Heap();
    const auto* base = reinterpret_cast<const uint8_t*>(heap.Base());
    return std::vector<uint8_t>(base, base + heap.HeapTop());
  }

  zent::testing::ScriptedRun run;
  std::vector<ChildSeen> children;
  std::function<void()> duringChild;
};

}  // namespace zent::runner::testing
