/*
 * Computes a dialog's deadline as a wrapped tick count and tests whether the clock has passed it.
 */
#include "ui/dialog_timeout.h"

#include "platform/machine/machine.h"

namespace zent::ui {

uint32_t DialogDeadline(uint32_t ticks, uint32_t seconds) {
  uint16_t tenths = static_cast<uint16_t>(seconds * 182u);
  return (ticks + tenths / 10u) % kDeadlineModulus;
}

bool DeadlinePassed(uint32_t ticks, uint32_t deadline) {
  // Adding a day first avoids a negative difference: deadline 1573000 at tick 60 gives 100, so it
  // has passed.
  uint32_t later = (ticks + platform::kTicksPerDay - deadline) % platform::kTicksPerDay;
  return later < kDeadlineWindow;
}

}  // namespace zent::ui
