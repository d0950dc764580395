#include "toolkit/keyboard.h"

#include "platform/machine/machine.h"
#include "toolkit/mouse_zones.h"

namespace zent::toolkit {

namespace {
struct KeyboardState {
  bool scanPending = false;
  uint8_t pendingScan = 0;
  std::set<int> hotKeys;
  int lastHotKey = 0;
};
KeyboardState& State() { return platform::Unit<KeyboardState>(); }
}  // namespace

bool KeyPressed() {
  if (State().scanPending) return true;
  // With mouse events off nobody takes them, and one waiting would hold the
  // next key back; a key check drops them as a poll would.
  if (!MouseEventsOn()) DropMouseEvents();
  return platform::CurrentMachine().KeyAvailable();
}

platform::KeyWord ReadKeyWord() {
  KeyboardState& s = State();
  if (s.scanPending) {
    s.scanPending = false;
    return platform::MakeKey(s.pendingScan, 0);
  }
  platform::Machine& machine = platform::CurrentMachine();
  // A mouse event waiting in front of the next key would hold the key back;
  // a key read has no use for it, so it goes.
  while (!machine.KeyAvailable()) {
    DropMouseEvents();
    if (machine.KeyAvailable()) break;
    machine.Idle();
  }
  return machine.ReadKey();
}

uint8_t ReadKey() {
  KeyboardState& s = State();
  if (s.scanPending) {
    s.scanPending = false;
    return s.pendingScan;
  }
  platform::KeyWord key = ReadKeyWord();
  if (platform::KeyChar(key) == 0) {
    s.scanPending = true;
    s.pendingScan = platform::KeyScan(key);
  }
  return platform::KeyChar(key);
}

int ReadKeyCode() { return KeyCodeOf(ReadKeyWord()); }

void FlushKeyboard() {
  State().scanPending = false;
  platform::CurrentMachine().FlushKeys();
}

void WaitForKey() {
  while (!KeyPressed()) platform::CurrentMachine().Idle();
}

std::set<int>& HotKeySet() { return State().hotKeys; }
bool InHotKeySet(int code) { return State().hotKeys.count(code) != 0; }
int& LastHotKey() { return State().lastHotKey; }

}  // namespace zent::toolkit
