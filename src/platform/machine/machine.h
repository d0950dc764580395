// The emulated PC: video memory, BIOS data, keyboard buffer, mouse, timer
// ticks and speaker, on top of a host back end. One Machine is one program
// run; every unit keeps its module state in the machine (see Unit<T>), so a
// new machine starts every unit afresh.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/heap_arena.h"
#include "platform/machine/host.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/mouse.h"
#include "platform/machine/video_memory.h"

namespace zent::platform {

// BIOS timer: 1193180 / 65536 ticks per second, wrapping after 1800B0h ticks.
constexpr uint32_t kTicksPerDay = 0x1800B0;
constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
constexpr int kKeyBufferSize = 15;

struct MachineConfig {
  // DOS drive letter -> host directory. Empty: C: is "/" plus ZENT_DRIVES.
  std::map<char, std::string> drives;
  // Heap arena size (the program's free memory).
  size_t heapBytes = 64u << 20;
  // Emulated expanded and extended memory.
  bool emsPresent = true;
  size_t emsBytes = 16u << 20;
  bool xmsPresent = true;
  size_t xmsBytes = 16u << 20;
  // Host path of LPT1; empty: ZENT_LPT1, else /dev/lp0.
  std::string printerPath;
  // How long the printer may take no byte before a write to it fails (real
  // time): the PC's printer time-out.
  int64_t printerTimeoutMs = 30000;
  // Host environment as NAME=value entries; empty: the process environment.
  std::vector<std::string> environment;
  bool useProcessEnvironment = true;
};

class Machine;

namespace detail {
int NextUnitSlot();
template <class T>
struct UnitSlot {
  static inline const int index = NextUnitSlot();
};
}  // namespace detail

class Machine {
 public:
  Machine(std::unique_ptr<Host> host, MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineConfig& Config() const { return config_; }
  VideoMemory& Video() { return video_; }
  HeapArena& Heap() { return heap_; }

  // --- Keyboard (BIOS interrupt 16h) ---
  // True when a key waits in the buffer; pumps host input, runs due tick
  // handlers, never blocks.
  bool KeyAvailable();
  // For work that runs long without waiting (reading a large file, feeding
  // a printer): shows the screen and asks the host for what the user typed
  // meanwhile, without waiting; true when a key waits in the buffer.
  bool KeyTyped();
  // The next key word, waiting for one.
  KeyWord ReadKey();
  // The next key word without removing it; 0 when none waits.
  KeyWord PeekKey();
  // Puts a key into the buffer (function 5); false when the buffer is full.
  bool StuffKey(KeyWord key);
  void FlushKeys();
  uint8_t& KeyboardFlags() { return keyboardFlags_; }

  // --- Mouse (interrupt 33h) ---
  MouseState& Mouse() { return mouse_; }
  // Recorded mouse events in order; pumps host input first.
  bool MouseEventAvailable();
  bool TakeMouseEvent(MouseEvent& event);

  // True when a key or a mouse event waits.

  // --- Waiting ---
  // Pauses for `ms` milliseconds (Delay); keys typed meanwhile stay buffered.
  void Delay(int64_t ms);
  // One wait for input, until it comes or the next half second of the clock
  // starts (the next tick while a mouse button is held); loops that wait for
  // input without ReadKey call it on every pass, so they neither spin nor
  // stall a script's clock. Tick handlers catch up on the ticks that passed.
  void Idle();
  // The same, but ending at the next tick at the latest: for loops that
  // animate on ticks.
  void IdleOneTick();
  // A wait of a loop that waits for a mouse release: until a mouse event
  // comes or the next tick starts, whatever keys wait in the buffer (they
  // stay there), so that the release behind them arrives.
  void IdleForMouse();
  // Shows the screen now (called by every wait; rarely needed elsewhere).
  void Present();

  // --- Timer (BIOS data area 0040:006C) ---
  uint32_t TickCount();
  int64_t NowMs() { return host_->NowMs(); }
  // Handlers called once for every elapsed tick from inside waits and polls.
  int AddTickHandler(std::function<void()> handler);
  void RemoveTickHandler(int id);

  // --- Speaker ---
  void Sound(unsigned hz) { host_->Sound(hz); }
  void NoSound() { host_->NoSound(); }
  // The terminal bell (BEL written to the screen, a beep).
  void Bell() { host_->Bell(); }

  // --- Display ---
  // True when the display shows colours (the adapter's colour class).
  bool ColorDisplay() const { return host_->ColorDisplay(); }

  // --- Children ---
  // The child gets the terminal with the screen as the program left it.
  void SuspendForChild() {
    Present();
    host_->SuspendForChild(video_);
  }
  void ResumeAfterChild();
  // Leaves the terminal with the last frame shown (program end).
  void Shutdown();

  // Module state of a unit, made on first use and living as long as the machine.
  template <class T>
  T& State() {
    size_t index = static_cast<size_t>(detail::UnitSlot<T>::index);
    if (units_.size() <= index) units_.resize(index + 1);
    if (!units_[index]) units_[index] = std::make_shared<T>();
    return *static_cast<T*>(units_[index].get());
  }

 private:
  void Pump();
  void ServiceTicks();
  // How long an idle wait may last.
  int64_t MsUntilWake();

  std::unique_ptr<Host> host_;
  MachineConfig config_;
  VideoMemory video_;
  HeapArena heap_;
  std::deque<KeyWord> keys_;
  // Keys typed beyond the full buffer, in order, moved into it as room appears.
  std::deque<KeyWord> heldKeys_;
  bool waitingForMouse_ = false;
  uint8_t keyboardFlags_ = kbflag::kNumLock;
  MouseState mouse_;
  std::deque<MouseEvent> mouseEvents_;
  std::map<int, std::function<void()>> tickHandlers_;
  int nextHandlerId_ = 1;
  uint64_t lastTickAbsolute_ = 0;
  bool inTickHandlers_ = false;
  // What the host was last shown: the screen's change count, the cursor and
  // the display state; Present skips the host while nothing of it differs.
  struct Shown {
    uint64_t changes = 0;
    int cursorRow = 0, cursorColumn = 0;
    uint16_t cursorShape = 0;
    int videoMode = 0;
    bool blinkMode = false;
    uint8_t borderColor = 0;
    bool operator==(const Shown&) const = default;
  };
  static Shown ShownOf(const VideoMemory& video);
  std::optional<Shown> shown_;
  // Declared last so that unit states go first on destruction.
  std::vector<std::shared_ptr<void>> units_;
};

// The machine of the current run; a MachineScope sets it.
Machine& CurrentMachine();
bool HasCurrentMachine();

class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

// Module state of a unit in the current machine.
template <class T>
T& Unit() {
  return CurrentMachine().State<T>();
}

}  // namespace zent::platform
