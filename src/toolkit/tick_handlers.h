// The tick-handler table ([AddISRVector] / [RemoveISRVector]) over the machine's
// timer tick; the table is small, and a full one is a fatal error.
#pragma once
#include <functional>

namespace zent::toolkit {

constexpr int kTickHandlerSlots = 8;

// Installs a handler called once per timer tick; fatal "Vector table full
// [AddISRVector]" (number 221) when all slots are taken. Returns the handle
// (1..kTickHandlerSlots).
int AddISRVector(std::function<void()> handler);
// Removes an installed handler; unknown or already removed handles are ignored.
void RemoveISRVector(int handle);
int InstalledISRVectors();

}  // namespace zent::toolkit
