// The terminal input decoder: bytes arriving in pieces, each after a gap of
// some milliseconds, fed the way the terminal host feeds them (the unused
// tail goes in front of the next piece).
//
// Input: pieces of [length byte][gap byte][bytes]; the first byte chooses
// whether the decoder knows some terminal key strings, and whether the
// terminal's character set is UTF-8 or an 8-bit one (ISO-8859-1).
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/host/terminal/key_decoder.h"

namespace {

using zent::platform::KeyDecoder;
using zent::platform::KeySequence;

const KeyDecoder& Decoder(int choice) {
  static const KeyDecoder plain;
  static const KeyDecoder eightBit({}, zent::platform::kEscDelayMs,
                                   zent::platform::TerminalCharset::ForCodeset("ISO-8859-1", ""));
  static const KeyDecoder withStrings({{"\x1bOP", 0x3B00},
                                       {"\x1b[11~", 0x3B00},
                                       {"\x1b[2~", 0x5200},
                                       {"\x7f", 0x0E08},
                                       {"\x1b[E", 0x4C00},
                                       {"\x1b[1;5", 0}});
  return choice == 1 ? withStrings : choice == 2 ? eightBit : plain;
}

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zent::fuzz::FuzzInput input(data, size);
  const KeyDecoder& decoder = Decoder(input.Byte() % 3);
  std::string pending;
  while (!input.Empty()) {
    size_t length = input.Byte() % 16;
    int64_t gapMs = input.Byte();
    pending += input.Bytes(length);
    zent::platform::DecodeResult result = decoder.Decode(pending, gapMs);
    Require(result.consumed <= pending.size());
    // Once the Esc delay has passed nothing is held back.
    if (gapMs >= zent::platform::kEscDelayMs) Require(result.consumed == pending.size());
    // Every byte used up gave at most one input.
    Require(result.inputs.size() <= result.consumed);
    pending.erase(0, result.consumed);
  }
  Require(decoder.Decode(pending, zent::platform::kEscDelayMs).consumed == pending.size());
  return 0;
}
