// Mouse events as the back ends report them (1-based screen cells).
#pragma once
#include <cstdint>

namespace zent::platform {

// A wheel notch is a press of kWheelUp or kWheelDown, with no release.
enum class MouseButton : uint8_t { kLeft = 0, kMiddle = 1, kRight = 2, kNone = 3, kWheelUp = 4, kWheelDown = 5 };
enum class MouseAction : uint8_t { kPress, kRelease, kMotion };

struct MouseEvent {
  MouseAction action = MouseAction::kPress;
  MouseButton button = MouseButton::kLeft;
  int column = 1;
  int row = 1;
};

// The mouse driver's view: position and which buttons are held now.
struct MouseState {
  bool present = false;
  bool pointerShown = false;
  int column = 1;
  int row = 1;
  uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle (driver order)
};

constexpr uint8_t kMouseLeftBit = 1, kMouseRightBit = 2, kMouseMiddleBit = 4;

}  // namespace zent::platform
