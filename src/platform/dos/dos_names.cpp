/*
 * Tests names against the 8.3 form, converts them between the host's UTF-8 and CP437, and builds
 * short aliases. One table of valid bytes serves both the 8.3 test and the alias characters, so
 * alias parts hold only bytes the test accepts. MakeAliasParts cuts a name once, and ComposeAlias
 * can then put different numbers on the same parts.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/machine/cp437.h"

namespace zent::platform::dosname {
namespace {

// Lower-case letters, the space, the dot and the wildcards stay false, so IsValid83 refuses a name
// not yet upper-cased and AliasChar has to call UpCase before its lookup.
constexpr std::array<bool, 256> MakeValidTable() {
  std::array<bool, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 128; c < 256; ++c) table[c] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<uint8_t>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kValidTable = MakeValidTable();

bool AllValid(std::string_view part) {
  for (char c : part)
    if (!kValidTable[static_cast<uint8_t>(c)]) return false;
  return true;
}

// A name character as an alias keeps it: upper-cased when valid, else "_".
char AliasChar(char c) {
  uint8_t up = UpCase(static_cast<uint8_t>(c));
  return kValidTable[up] ? static_cast<char>(up) : '_';
}

}  // namespace

bool IsValid83(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  if (base.empty() || base.size() > 8 || !AllValid(base)) return false;
  if (dot == std::string_view::npos) return true;
  // The split at the first dot leaves a second one in the extension, where the table rejects it:
  // A.B.C fails.
  std::string_view extension = name.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 && AllValid(extension);
}

bool IsDeviceName(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  // On Linux "nul.txt" or "lpt1.log" is an ordinary file: only the bare
  // names are devices.
  std::string base = UpperCase(name);
  return base == "LPT1" || base == "PRN" || base == "NUL" || base == "CON";
}

std::string HostToCp437(std::string_view hostName, bool& exact) {
  bool ascii = true;
  for (char c : hostName)
    if (static_cast<uint8_t>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    exact = true;
    return std::string(hostName);
  }
  std::string converted = Utf8ToCp437(hostName);
  exact = Cp437ToUtf8(converted) == hostName;
  return converted;
}

std::string Cp437ToHost(std::string_view cp437) {
  for (char c : cp437)
    if (static_cast<uint8_t>(c) >= 0x80 || static_cast<uint8_t>(c) < 0x20) return Cp437ToUtf8(cp437);
  return std::string(cp437);
}

// "My file.html" gives MY_FIL and HTM; "a.b.c" gives A_B and C.
AliasParts MakeAliasParts(std::string_view name) {
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  size_t lastDot = name.rfind('.');
  std::string_view base = lastDot == std::string_view::npos ? name : name.substr(0, lastDot);
  std::string_view extension = lastDot == std::string_view::npos ? std::string_view() : name.substr(lastDot + 1);
  AliasParts parts;
  for (char c : base) {
    if (parts.prefixLength == sizeof parts.prefix) break;
    parts.prefix[parts.prefixLength++] = AliasChar(c);
  }
  // A name of dots alone has lost everything by now and still needs a base.
  if (parts.prefixLength == 0) parts.prefix[parts.prefixLength++] = '_';
  for (char c : extension) {
    if (parts.extensionLength == sizeof parts.extension) break;
    parts.extension[parts.extensionLength++] = AliasChar(c);
  }
  return parts;
}

std::string ComposeAlias(const AliasParts& parts, uint32_t number) {
  char tail[16];
  int tailLength = std::snprintf(tail, sizeof tail, "~%u", number);
  std::string_view prefix = parts.Prefix();
  // MY_FIL keeps six characters with 1 (MY_FIL~1) and five with 10 (MY_FI~10). From eight digits
  // on the tail is longer than 8; without the floor of 0 the negative difference would become a
  // huge size_t and keep the whole prefix.
  size_t keep = std::min(prefix.size(), static_cast<size_t>(8 > tailLength ? 8 - tailLength : 0));
  std::string alias(prefix.substr(0, keep));
  alias.append(tail, static_cast<size_t>(tailLength));
  if (parts.extensionLength != 0) {
    alias.push_back('.');
    alias += parts.Extension();
  }
  return alias;
}

}  // namespace zent::platform::dosname
