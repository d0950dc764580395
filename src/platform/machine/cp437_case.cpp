#include "platform/machine/cp437_case.h"

#include <array>

namespace zent::platform {
namespace {
// Lower-case CP437 letters and their capitals.
constexpr uint8_t kLower[] = {0x84, 0x94, 0x81, 0xA4, 0x82, 0x86, 0x87, 0x91};
constexpr uint8_t kUpper[] = {0x8E, 0x99, 0x9A, 0xA5, 0x90, 0x8F, 0x80, 0x92};

using CaseTable = std::array<uint8_t, 256>;

// Every code mapped to itself but the letters of `from`, which become those
// of `to`: a-z and the pairs above.
constexpr CaseTable MakeTable(char fromFirst, char toFirst, const uint8_t (&from)[8], const uint8_t (&to)[8]) {
  CaseTable table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int i = 0; i < 26; ++i) table[fromFirst + i] = static_cast<uint8_t>(toFirst + i);
  for (size_t i = 0; i < sizeof from; ++i) table[from[i]] = to[i];
  return table;
}

// Names are compared through these on every DOS call, so they are tables.
constexpr CaseTable kUpperTable = MakeTable('a', 'A', kLower, kUpper);
constexpr CaseTable kLowerTable = MakeTable('A', 'a', kUpper, kLower);
}  // namespace

uint8_t UpCase(uint8_t c) { return kUpperTable[c]; }

uint8_t LowCase(uint8_t c) { return kLowerTable[c]; }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(kUpperTable[static_cast<uint8_t>(ch)]);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(kLowerTable[static_cast<uint8_t>(ch)]);
  return out;
}

}  // namespace zent::platform
