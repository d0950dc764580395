// Timeouts of message boxes on the BIOS tick clock, which wraps at midnight.
#pragma once
#include <cstdint>

namespace zent::ui {

// One less than the ticks of a day (001800AFh).
constexpr uint32_t kDeadlineModulus = 1573039;
// How far past a deadline the clock may be for the deadline to count as passed
// (about 8 hours): a deadline just after midnight is not passed before it.
constexpr uint32_t kDeadlineWindow = 0x0800B0;

// Tick count `seconds` after `ticks`; seconds x 182 is formed in 16 bits, so
// timeouts above 360 seconds come out short.
uint32_t DialogDeadline(uint32_t ticks, uint32_t seconds);
// The clock is later than the deadline by less than the window (midnight-safe).
bool DeadlinePassed(uint32_t ticks, uint32_t deadline);
// The plain test used after a key the dialog does not accept.
inline bool DeadlineReached(uint32_t ticks, uint32_t deadline) { return ticks >= deadline; }

}  // namespace zent::ui
