#include "platform/machine/cp437_case.h"

namespace zent::platform {
namespace {
// Lower-case CP437 letters and their capitals.
constexpr uint8_t kLower[] = {0x84, 0x94, 0x81, 0xA4, 0x82, 0x86, 0x87, 0x91};
constexpr uint8_t kUpper[] = {0x8E, 0x99, 0x9A, 0xA5, 0x90, 0x8F, 0x80, 0x92};
}  // namespace

uint8_t UpCase(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  for (size_t i = 0; i < sizeof kLower; ++i)
    if (kLower[i] == c) return kUpper[i];
  return c;
}

uint8_t LowCase(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 32);
  for (size_t i = 0; i < sizeof kUpper; ++i)
    if (kUpper[i] == c) return kLower[i];
  return c;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(UpCase(static_cast<uint8_t>(ch)));
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(LowCase(static_cast<uint8_t>(ch)));
  return out;
}

}  // namespace zent::platform
