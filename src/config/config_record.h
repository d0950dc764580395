// The one record of ZENT.CFG, byte for byte as it lies in the file, and the
// working values the programs read and edit.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/text.h"

namespace zent::config {

// A length byte followed by a fixed character area (CP437, no terminator).
template <size_t N>
struct PackedText {
  uint8_t length;
  char chars[N];

  // The text, its length cut to the capacity when the byte says more.
  std::string_view View() const { return std::string_view(chars, std::min<size_t>(length, N)); }
  // Stores a text cut to the capacity; bytes beyond it stay as they were.
  void Store(std::string_view text) {
    length = static_cast<uint8_t>(std::min(text.size(), N));
    if (length > 0) std::memcpy(chars, text.data(), length);
  }
};

constexpr size_t kCommandCapacity = 40;
constexpr size_t kHelpLineCapacity = 40;
constexpr size_t kMenuTextCapacity = 15;
constexpr size_t kReservedBytes = 80;
constexpr size_t kConfigRecordSize = 374;

struct ConfigRecord {
  PackedText<kCommandCapacity> command1;    // offset 0
  PackedText<kHelpLineCapacity> helpLine1;  // 41
  PackedText<kCommandCapacity> command2;    // 82
  PackedText<kHelpLineCapacity> helpLine2;  // 123
  PackedText<kCommandCapacity> command3;    // 164
  PackedText<kHelpLineCapacity> helpLine3;  // 205
  PackedText<kMenuTextCapacity> menuText1;  // 246
  PackedText<kMenuTextCapacity> menuText2;  // 262
  PackedText<kMenuTextCapacity> menuText3;  // 278
  uint8_t reserved[kReservedBytes];         // 294, read and written back unchanged
};

static_assert(sizeof(ConfigRecord) == kConfigRecordSize);
static_assert(offsetof(ConfigRecord, helpLine1) == 41 && offsetof(ConfigRecord, command2) == 82 &&
              offsetof(ConfigRecord, helpLine2) == 123 && offsetof(ConfigRecord, command3) == 164 &&
              offsetof(ConfigRecord, helpLine3) == 205 && offsetof(ConfigRecord, menuText1) == 246 &&
              offsetof(ConfigRecord, menuText2) == 262 && offsetof(ConfigRecord, menuText3) == 278 &&
              offsetof(ConfigRecord, reserved) == 294);

// One Tools-menu program as the programs work with it.
struct ExternalProgramEntry {
  runtime::Text<kCommandCapacity> command;
  runtime::Text<kHelpLineCapacity> helpLine;
  runtime::Text<kMenuTextCapacity> menuText;
};

using ReservedBlock = std::array<uint8_t, kReservedBytes>;

// The record of a newly created file: commands empty, help lines
// "Not Defined!", menu texts "NONE", every other byte zero.
ConfigRecord NewConfigRecord();

// Working values from a record image (texts cut to their capacities) and back.
void RecordToEntries(const ConfigRecord& record, std::array<ExternalProgramEntry, 3>& entries, ReservedBlock& reserved);
void EntriesToRecord(const std::array<ExternalProgramEntry, 3>& entries, const ReservedBlock& reserved,
                     ConfigRecord& record);

}  // namespace zent::config
