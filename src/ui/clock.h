// The on-screen clock: eight slots, each showing the time of day or the time
// elapsed since it was set, redrawn from the timer tick every sixth tick.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/key_codes.h"

namespace zent::ui {

struct ClockSlot {
  uint16_t row = 1;
  uint16_t column = 70;
  uint16_t attribute = 0x70;
  bool active = false;
  bool military = true;
  uint32_t base = 0;   // 0: time of day; otherwise the tick count elapsed time counts from
  uint8_t format = 0;  // 0 HH:MM:SS, 1 HH:MM, 2 MM:SS; bit 7 the BLINK option
};

constexpr int kClockSlots = 8;

// Brings the unit up: slots at their defaults, slot 1 active and current, and
// an exit procedure that removes a still-installed tick handler.
void InitClockUnit();

void SelectClock(uint8_t n);
void SetClockOptions(std::string_view options);
void SetClockPosition(uint16_t column, uint16_t row);
void SetClockColor(uint8_t fg, uint8_t bg);
void StartClock();
void StopClock();
bool ClockRunning();
const ClockSlot& ClockSlotAt(int n);  // 1-based

// The text a slot shows at tick count `ticks`.
std::string FormatClock(const ClockSlot& slot, uint32_t ticks);

// Writes the text's characters with one attribute straight into video memory.
void WriteScreenText(std::string_view text, int row, int column, uint8_t attr);
void CursorOff();
void CursorOn();
// Places a key into the BIOS keyboard buffer; false when it is full.
bool StuffKey(platform::KeyWord key);

}  // namespace zent::ui
