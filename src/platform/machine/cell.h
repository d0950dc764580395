// One text-mode screen cell and the attribute byte helpers.
#pragma once
#include <cstdint>

namespace zent::platform {

// A character cell as video memory holds it: CP437 code and attribute byte.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Attribute byte: bits 0-3 foreground, 4-6 background, bit 7 blink/bright background.
constexpr uint8_t Foreground(uint8_t attr) { return attr & 0x0F; }
constexpr uint8_t Background(uint8_t attr) { return (attr >> 4) & 0x07; }

}  // namespace zent::platform
