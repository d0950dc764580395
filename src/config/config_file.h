// The configuration unit: ZENT.CFG, how it is found, created, read and
// written, and the values each program keeps of it. A file that cannot be
// read or written is a fatal run-time error with the DOS or run-time code;
// a name under which something else stands, and a new file that cannot be
// made, are reported in a box instead.
#pragma once
#include <array>
#include <string>

#include "config/config_place.h"
#include "config/config_record.h"
#include "runtime/text.h"

namespace zent::config {

constexpr char kConfigName[] = "ZENT.CFG";

// The unit's state for one program run; every working value starts empty.
struct ConfigState {
  ConfigRecord record = {};  // the image as last read or written
  std::array<ExternalProgramEntry, 3> programs;
  ReservedBlock reserved = {};
  std::string configPath;  // last found, created or written, as shown; never cut
  ConfigPlace place;       // the file last loaded, created or written; empty: none
};

ConfigState& Config();

// The name under which ZENT.CFG is found: "ZENT.CFG" in the current
// directory, else the first PATH entry holding it joined with the name,
// else the file's path in the user's configuration directory
// ($XDG_CONFIG_HOME/zent, ~/.config/zent); empty when it is nowhere. Only a
// regular file, or a link to one, counts.
std::string LocateConfig();

// Reads the file (opened for reading only) into the record image and the
// working values, or creates a new file when none is found; a silent pause
// of one second.
void LoadConfig();
// Writes a new file with the values of a new record in the user's
// configuration directory (made when missing), never in the current one,
// with the note "Creating New -> " and its path for one second. The working
// values keep what they hold. Nothing that already stands under the name is
// written; a file that cannot be made is reported in a box, and the program
// goes on without it.
void CreateConfig();
// Stores the working values into the record image and writes it over the
// file loaded, else over the configuration directory's (made when missing),
// with the note "Writing Configuration: -> " and its path for two seconds. False, after a box that names it, when what
// stands under the name is not written to: a link of another user, or
// something that is no file.
bool WriteConfig();

}  // namespace zent::config
