// The configuration unit: ZENT.CFG, how it is found, created, read and
// written, and the values each program keeps of it. Every file failure here
// is a fatal run-time error with the DOS or run-time code.
#pragma once
#include <array>

#include "config/config_record.h"
#include "runtime/text.h"

namespace zent::config {

constexpr char kConfigName[] = "ZENT.CFG";

// The unit's state for one program run; every working value starts empty.
struct ConfigState {
  ConfigRecord record = {};  // the image as last read or written
  std::array<ExternalProgramEntry, 3> programs;
  ReservedBlock reserved = {};
  runtime::Text<255> configPath;  // last found, created or written
};

ConfigState& Config();

// The name under which ZENT.CFG is found: "ZENT.CFG" in the current
// directory, else the first PATH entry holding it joined with the name;
// empty when it is nowhere. Directories and volume labels do not count.
runtime::Text<255> LocateConfig();

// Reads the file into the record image and the working values, or creates a
// new file when none is found; a silent pause of one second.
void LoadConfig();
// Writes a new file with the values of a new record in the current
// directory, with the note "Creating New -> " and its path for one second.
// The working values keep what they hold.
void CreateConfig();
// Stores the working values into the record image and writes it over the
// file found (or a new one in the current directory), with the note
// "Writing Configuration: -> " and its path for two seconds.
void WriteConfig();

}  // namespace zent::config
