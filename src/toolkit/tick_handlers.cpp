/*
 * Keeps a fixed table that maps small handles to the machine's own tick-handler ids. Adding
 * registers with the machine and stores the id; removing unregisters it and zeroes the slot for
 * reuse.
 */
#include "toolkit/tick_handlers.h"

#include <array>

#include "platform/machine/machine.h"
#include "toolkit/fatal_error.h"

namespace zent::toolkit {

namespace {
struct TickTableState {
  std::array<int, kTickHandlerSlots> machineIds{};  // 0 = free slot
};
TickTableState& State() { return platform::Unit<TickTableState>(); }
}  // namespace

int AddISRVector(std::function<void()> handler) {
  TickTableState& s = State();
  for (int slot = 0; slot < kTickHandlerSlots; ++slot) {
    if (s.machineIds[slot] != 0) continue;
    s.machineIds[slot] = platform::CurrentMachine().AddTickHandler(std::move(handler));
    // Handles are the slot index plus one, so slot 0 gives handle 1. A freed handle is given out
    // again.
    return slot + 1;
  }
  FatalError(fatal::kVectorTableFull, "Vector table full [AddISRVector]");
}

void RemoveISRVector(int handle) {
  TickTableState& s = State();
  if (handle < 1 || handle > kTickHandlerSlots) return;
  int& id = s.machineIds[handle - 1];
  if (id == 0) return;
  platform::CurrentMachine().RemoveTickHandler(id);
  id = 0;
}

int InstalledISRVectors() {
  int count = 0;
  for (int id : State().machineIds) count += id != 0;
  return count;
}

}  // namespace zent::toolkit
