/*
 * Keeps up to eight clock texts on the screen while the program does other work. One state record
 * holds the slots, and the setters change the slot that SelectClock made current. StartClock
 * allocates two stacks and hooks OnTick, which formats the active slots and writes them to the
 * screen; StopClock unhooks it before the stacks are freed. InitClockUnit has to come first, since
 * it resets the record and registers the exit procedure that stops the clock.
 */
#include "ui/clock.h"

#include <array>
#include <cmath>

#include "platform/machine/machine.h"
#include "runtime/cp437_case.h"
#include "runtime/exit_chain.h"
#include "toolkit/console.h"
#include "toolkit/tick_handlers.h"

namespace zent::ui {
namespace {

constexpr size_t kStackBytes = 2048;
// Both stacks together: 2 x 2048 = 4096 bytes.
constexpr size_t kMinFreeBytes = 4096;

struct ClockState {
  std::array<ClockSlot, kClockSlots> slots{};
  int current = 1;
  bool running = false;
  bool busy = false;
  // Tick counter for the redraw; 10 is already above OnTick's limit of 6, so the first tick
  // handled draws at once.
  int step = 10;
  int handle = 0;
  void* updateStack = nullptr;  // the handler's private stacks, held while running
  void* chainStack = nullptr;
};

ClockState& Clock() { return platform::Unit<ClockState>(); }
ClockSlot& CurrentSlot() { return Clock().slots[static_cast<size_t>(Clock().current - 1)]; }

void ReleaseStacks(ClockState& c) {
  auto& heap = platform::CurrentMachine().Heap();
  heap.Free(c.updateStack);
  heap.Free(c.chainStack);
  c.updateStack = c.chainStack = nullptr;
}

void OnTick() {
  ClockState& c = Clock();
  ++c.step;
  // A tick that arrives during a redraw is counted and leaves, so redraws do not nest.
  if (c.busy) return;
  c.busy = true;
  if (c.step > 6) {
    uint32_t ticks = platform::CurrentMachine().TickCount();
    for (const ClockSlot& slot : c.slots) {
      if (!slot.active) continue;
      WriteScreenText(FormatClock(slot, ticks), slot.row, slot.column, static_cast<uint8_t>(slot.attribute & 0xFF));
    }
    // Restarting at 1 puts the next redraw at count 7, six ticks later.
    c.step = 1;
  }
  c.busy = false;
}

// Deletes the first occurrence of `word`; true when there was one.
bool TakeWord(std::string& text, std::string_view word) {
  size_t at = text.find(word);
  if (at == std::string::npos) return false;
  text.erase(at, word.size());
  return true;
}

}  // namespace

void InitClockUnit() {
  ClockState& c = Clock();
  c = ClockState{};
  c.slots[0].active = true;
  // Shared because the lambda is built before InstallExitProc returns the earlier procedure; at
  // exit the lambda reads it through the pointer and puts it back after stopping the clock.
  auto previous = std::make_shared<runtime::ExitProc>();
  *previous = runtime::InstallExitProc([previous] {
    StopClock();
    runtime::Exit().exitProc = *previous;
  });
}

void SelectClock(uint8_t n) {
  ClockState& c = Clock();
  if (n >= 1 && n <= kClockSlots) {
    c.current = n;
  } else if (n == 0) {
    // 0 takes the first inactive slot; with all eight active the current slot stays. Numbers above
    // 8 change nothing.
    for (int i = 0; i < kClockSlots; ++i) {
      if (!c.slots[static_cast<size_t>(i)].active) {
        c.current = i + 1;
        break;
      }
    }
  }
}

void SetClockOptions(std::string_view options) {
  ClockSlot& slot = CurrentSlot();
  // The added space ends the last word, so each pattern can carry a trailing space and "HH:MM "
  // does not match within "HH:MM:SS ".
  std::string text = runtime::UpperCase(options) + " ";
  slot.active = !options.empty();
  slot.base = 0;
  bool found = true;
  while (found) {
    found = false;
    if (TakeWord(text, "HH:MM ")) {
      slot.format = static_cast<uint8_t>((slot.format & 0x80) | 1);
      found = true;
    }
    // "MM:SS " is also the tail of "HH:MM:SS ", so it waits until the longer word is gone;
    // "HH:MM:SS MM:SS" ends with format 2.
    if (text.find("HH:MM:SS ") == std::string::npos && TakeWord(text, "MM:SS ")) {
      slot.format = static_cast<uint8_t>((slot.format & 0x80) | 2);
      found = true;
    }
    if (TakeWord(text, "HH:MM:SS ")) {
      slot.format = static_cast<uint8_t>(slot.format & 0x80);
      found = true;
    }
    if (TakeWord(text, "ELAPSED TIME ")) {
      double ticks = platform::CurrentMachine().TickCount();
      // Rounds down to the tick where the current second began: 1000 ticks hold 54 whole seconds,
      // giving base 983.
      slot.base = static_cast<uint32_t>(std::trunc(std::trunc(ticks / 18.2065) * 18.2065));
      found = true;
    }
    if (TakeWord(text, "TOD ")) found = true;
    if (TakeWord(text, "MILITARY ")) {
      slot.military = true;
      found = true;
    }
    if (TakeWord(text, "AMPM ")) {
      slot.military = false;
      found = true;
    }
    if (TakeWord(text, "BLINK ")) {
      // Toggles, so a second BLINK for the same slot turns the option off again.
      slot.format ^= 0x80;
      found = true;
    }
  }
}

void SetClockPosition(uint16_t column, uint16_t row) {
  CurrentSlot().column = column;
  CurrentSlot().row = row;
}

void SetClockColor(uint8_t fg, uint8_t bg) { CurrentSlot().attribute = static_cast<uint16_t>(bg * 16 + fg); }

void StartClock() {
  ClockState& c = Clock();
  if (c.running) return;
  c.busy = false;
  auto& heap = platform::CurrentMachine().Heap();
  if (heap.MaxAvail() < kMinFreeBytes) return;
  c.updateStack = heap.Allocate(kStackBytes);
  c.chainStack = heap.Allocate(kStackBytes);
  if (c.updateStack == nullptr || c.chainStack == nullptr) {
    ReleaseStacks(c);
    return;
  }
  c.handle = toolkit::AddISRVector(OnTick);
  c.running = true;
}

void StopClock() {
  ClockState& c = Clock();
  if (!c.running) return;
  // Single-threaded: an update never runs while the program does, so the busy
  // flag is always clear here.
  toolkit::RemoveISRVector(c.handle);
  c.running = false;
  ReleaseStacks(c);
}

bool ClockRunning() { return Clock().running; }

const ClockSlot& ClockSlotAt(int n) { return Clock().slots[static_cast<size_t>(n - 1)]; }

std::string FormatClock(const ClockSlot& slot, uint32_t ticks) {
  // A count below the base means midnight has passed: base 1573000 and ticks 100 give 140 ticks,
  // or 8 seconds.
  uint32_t elapsed = ticks >= slot.base ? ticks - slot.base : ticks + platform::kTicksPerDay - slot.base;
  long s = std::lround(elapsed / 18.2065);
  long h = s / 3600;
  long m = (s - h * 3600) / 60;
  long x = s - h * 3600 - m * 60;
  std::string suffix;
  if (!slot.military) {
    suffix = h < 12 ? " am" : " pm";
    if (h > 12) h -= 12;
  }
  auto two = [](long v) {
    std::string t = std::to_string(v);
    return t.size() < 2 ? " " + t : t;
  };
  std::string text = two(h) + ":" + two(m) + ":" + two(x);
  // Starts at 1 so that a leading hour blank survives: " 9: 5: 7" becomes " 9:05:07".
  for (size_t i = 1; i < text.size() && i < 8; ++i)
    if (text[i] == ' ') text[i] = '0';
  switch (slot.format & 0x7F) {
    case 1:
      text = text.substr(0, 5);
      if (x % 2 == 0) text[2] = ' ';
      break;
    case 2: text = text.substr(3, 5); break;
    default: break;
  }
  std::string result = " " + text + suffix + " ";
  if (result.size() > 14) result.resize(14);
  return result;
}

void WriteScreenText(std::string_view text, int row, int column, uint8_t attr) {
  platform::CurrentMachine().Video().PutText(row, column, std::string(text), attr);
}

void CursorOff() { toolkit::SetCursorShape(0x2607); }
void CursorOn() { toolkit::SetCursorShape(0x0506); }

bool StuffKey(platform::KeyWord key) { return platform::CurrentMachine().StuffKey(key); }

}  // namespace zent::ui
