// Loading ZENT.CFG: the fuzzer's bytes are the file. A file of another size
// than one record is a fatal error the program reports; a whole record gives
// working values that are stored back unchanged and read again the same.
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config_file.h"
#include "fuzz_machine.h"
#include "runtime/exit_chain.h"

namespace {

using namespace zent;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool SameEntries(const std::array<config::ExternalProgramEntry, 3>& a,
                 const std::array<config::ExternalProgramEntry, 3>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].command.view() != b[i].command.view() || a[i].helpLine.view() != b[i].helpLine.view() ||
        a[i].menuText.view() != b[i].menuText.view())
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.WriteFile(config::kConfigName, std::string(reinterpret_cast<const char*>(data), size));
  try {
    config::LoadConfig();
  } catch (const runtime::RunError&) {
    Require(size < config::kConfigRecordSize);
    return 0;
  }
  Require(size >= config::kConfigRecordSize);
  const config::ConfigState& state = config::Config();
  Require(std::memcmp(&state.record, data, config::kConfigRecordSize) == 0);
  Require(std::memcmp(state.reserved.data(), data + offsetof(config::ConfigRecord, reserved), config::kReservedBytes) ==
          0);
  // Stored back and read again, the working values are what they were.
  config::ConfigRecord stored = state.record;
  config::EntriesToRecord(state.programs, state.reserved, stored);
  std::array<config::ExternalProgramEntry, 3> again;
  config::ReservedBlock reservedAgain;
  config::RecordToEntries(stored, again, reservedAgain);
  Require(SameEntries(again, state.programs));
  Require(reservedAgain == state.reserved);
  return 0;
}
