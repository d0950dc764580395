// CP437 case mapping: a-z and the accented letters that have capitals
// (a-umlaut, o-umlaut, u-umlaut, n-tilde, e-acute, a-ring, c-cedilla, ae).
// The machine's case table; the run time's upper-casing is this one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::platform {

uint8_t UpCase(uint8_t c);
uint8_t LowCase(uint8_t c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

}  // namespace zent::platform
