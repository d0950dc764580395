// End in a tag list of 100,000 and 1,000,000 entries: the list opened, End,
// Esc, beside the same list opened and left with Esc alone in the same run
// (the difference is what End costs). The entries are made in memory, so no
// directory search takes part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "filelist/directory_listing.h"
#include "filelist/file_lists.h"
#include "filelist/list_engine.h"
#include "platform/dos/dos.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace {

using namespace zent;

class EntryMachine {
 public:
  EntryMachine() {
    auto host = std::make_unique<platform::ScriptedHost>();
    host_ = host.get();
    platform::MachineConfig config;
    config.useProcessEnvironment = false;
    machine_ = std::make_unique<platform::Machine>(std::move(host), config);
    scope_ = std::make_unique<platform::MachineScope>(*machine_);
    // The tag window of a combine, widened for size and date as TagFile does.
    filelist::SetTagWindow(20, 4, 64, 21, 164, " Tag Files ");
    filelist::SetTagColors(0, 7, 15, 5);
  }
  platform::ScriptedHost& Script() { return *host_; }

  // A list of `count` file entries in name order.
  void Fill(int count) {
    if (filelist::EntryCount() == count) return;
    filelist::FreeEntries();
    filelist::UseTagWindow(true);
    platform::SearchRec found;
    found.date = static_cast<uint16_t>((46 << 9) | (12 << 5) | 21);
    found.time = static_cast<uint16_t>((10 << 11) | (15 << 5));
    char name[16];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, "F%07d.TXT", i);
      found.name = name;
      found.size = static_cast<uint32_t>(i % 100000);
      filelist::AddEntry(found);
    }
    filelist::SortEntries();
  }

 private:
  platform::ScriptedHost* host_ = nullptr;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<platform::MachineScope> scope_;
};

EntryMachine& Entries() {
  static EntryMachine entries;
  return entries;
}

void RunList(benchmark::State& state, bool end) {
  int count = static_cast<int>(state.range(0));
  EntryMachine& entries = Entries();
  entries.Fill(count);
  for (auto _ : state) {
    if (end) entries.Script().Key(platform::keys::kEnd);
    entries.Script().Key(platform::keys::kEsc);
    filelist::RunTagEngine(1);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_TagListEndThenEsc(benchmark::State& state) { RunList(state, true); }
BENCHMARK(BM_TagListEndThenEsc)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TagListEsc(benchmark::State& state) { RunList(state, false); }
BENCHMARK(BM_TagListEsc)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
