// Terminal input bytes to BIOS key words and mouse events. A pure function of
// the bytes and of the time since the last byte arrived (handed in), so that
// the Esc-key ambiguity is decided without a clock.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal/terminal_charset.h"
#include "platform/machine/host.h"

namespace zent::platform {

// How long an Esc (or the start of a longer sequence) waits for the bytes
// that would make it a sequence before it counts as typed on its own: on a
// local terminal, and when the session is remote (ssh), where the bytes of
// one key may arrive far apart.
constexpr int64_t kEscDelayMs = 25;
constexpr int64_t kRemoteEscDelayMs = 100;

// One byte sequence a terminal sends for a key (terminfo's key strings) and
// the key it stands for; these take precedence over the built-in table.
struct KeySequence {
  std::string bytes;
  KeyWord key = 0;
};

struct DecodeResult {
  std::vector<HostInput> inputs;
  // Bytes used up; the rest is the beginning of a sequence still arriving and
  // goes in front of the next bytes.
  size_t consumed = 0;
};

class KeyDecoder {
 public:
  // `charset`: the terminal's character set, in which typed characters come.
  explicit KeyDecoder(std::vector<KeySequence> terminalSequences = {}, int64_t escDelayMs = kEscDelayMs,
                      const TerminalCharset& charset = TerminalCharset());

  // Decodes `bytes`. An unfinished tail is left unconsumed while
  // `msSinceLastByte` is below the Esc delay; after that it is taken as it
  // stands: a lone Esc is the Esc key, Esc and a key is the Alt key.
  DecodeResult Decode(std::string_view bytes, int64_t msSinceLastByte) const;
  int64_t EscDelayMs() const { return escDelayMs_; }

 private:
  std::vector<KeySequence> terminalSequences_;
  // The bytes some terminal sequence starts with: at any other byte the
  // sequences need no look (a key held down or a paste is mostly such bytes).
  std::array<bool, 256> startsSequence_{};
  int64_t escDelayMs_;
  // For an 8-bit character set: the CP437 code of each byte (-1 none); empty for UTF-8.
  std::vector<int16_t> eightBit_;
};

// The BIOS word of a key pressed with Alt (Alt-letter 0/scan, Alt-digit 120-129 ...),
// 0 when the PC keyboard has no such Alt key.
KeyWord AltKeyFor(KeyWord plain);

}  // namespace zent::platform
