// DOS 8.3 names: the valid characters, upper-casing, the host-name
// conversions and the parts an alias is made of. Pure functions of text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/cp437_case.h"

namespace zent::platform::dosname {

// Upper case as DOS file names use it: the machine's case table.
using platform::UpCase;
using platform::UpperCase;

// "README.TXT", "A", "X.Y": a base of 1-8 and an optional extension of 1-3
// valid characters, already upper case.
bool IsValid83(std::string_view cp437);

// True for a DOS character device name: LPT1, PRN, NUL, CON, in any case,
// with or without a trailing ':'; with an extension ("NUL.TXT") a name is an
// ordinary file name.
bool IsDeviceName(std::string_view cp437);

// The CP437 form of a host name; `exact` tells whether it converts back to
// the same host bytes (characters without a CP437 code make it inexact).
std::string HostToCp437(std::string_view hostName, bool& exact);
// The host form of a DOS name (CP437 bytes as UTF-8).
std::string Cp437ToHost(std::string_view cp437);

// The parts of the alias of a host name (CP437 form): its valid characters
// upper-cased, invalid ones as "_", leading dots dropped; `prefix` is the base
// cut to 6, `extension` the first three characters of the last extension.
// Held in place (a directory may make a million of them at once).
struct AliasParts {
  char prefix[6] = {};
  uint8_t prefixLength = 0;
  char extension[3] = {};
  uint8_t extensionLength = 0;

  std::string_view Prefix() const { return {prefix, prefixLength}; }
  std::string_view Extension() const { return {extension, extensionLength}; }
};
AliasParts MakeAliasParts(std::string_view cp437Name);
// PREFIX~N.EXT, the prefix shortened when N needs more than one digit so
// that the base keeps to 8 characters.
std::string ComposeAlias(const AliasParts& parts, uint32_t number);

}  // namespace zent::platform::dosname
