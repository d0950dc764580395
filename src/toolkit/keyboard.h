// Key reading as the programs use it: the character-then-scan-code protocol,
// extended codes (128 + scan code), the global hot-key set. While a read waits
// for a key, mouse events that arrive are taken and dropped (see mouse_zones.h).
#pragma once
#include <cstdint>
#include <set>

#include "platform/machine/key_codes.h"

namespace zent::toolkit {

// True when a key waits (a pending scan code counts). With mouse events off,
// mouse events that wait are dropped.
bool KeyPressed();
// The run time's ReadKey: an ordinary key gives its character; an extended key
// gives 0 and its scan code on the next call.
uint8_t ReadKey();
// One whole BIOS key word, waiting for it (a scan code left pending by ReadKey
// comes back as an extended key).
platform::KeyWord ReadKeyWord();
// One whole key: the character code, or 128 + scan code for an extended key.
int ReadKeyCode();
// Reads and discards every waiting key.
void FlushKeyboard();
// Waits until a key is pressed, leaving it in the keyboard buffer.
void WaitForKey();

// The key code of a key word: its character, or 128 + scan code when the
// character is 0.
constexpr int KeyCodeOf(platform::KeyWord key) {
  return platform::KeyChar(key) != 0 ? platform::KeyChar(key) : 128 + platform::KeyScan(key);
}
constexpr int ExtendedCode(uint8_t scan) { return 128 + scan; }

// The global hot-key set (key codes as ReadKeyCode gives them; F5 is 191) and
// the last hot key that fired.
std::set<int>& HotKeySet();
bool InHotKeySet(int code);
int& LastHotKey();

}  // namespace zent::toolkit
