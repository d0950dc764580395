// ZENT.CFG as a host file. Only a regular file, or a link to one, is a
// ZENT.CFG: a device, FIFO, socket, directory or dangling link under the name
// is passed over and never opened, written, renamed over or removed. Loading
// opens for reading only. Writing keeps what the file is: its owner, group,
// mode and hard links, and never follows a link that another user planted.
#pragma once
#include <cstdint>
#include <string>

#include "config/config_place.h"
#include "config/config_record.h"

namespace zent::config {

// The host name of ZENT.CFG in a directory, as the DOS name rule finds it:
// among the entries (regular files and directories, links counting as what
// they lead to) whose name is ZENT.CFG in any case, the one named exactly so,
// else the only one. Empty when that is no regular file, or when two or
// more entries leave the choice open. One pass over the directory's names,
// with no look at any entry but those few.
std::string FindConfigEntry(const HostDirectory& directory);

// Reads the first record of the file: 0, 100 when it is shorter than one
// record, else the DOS code of what failed (2 when it is no longer a file).
uint16_t ReadConfigRecord(const ConfigPlace& place, ConfigRecord& record);

// Why a write left the name alone.
enum class Refusal : uint8_t {
  kNone,
  kForeignLink,  // a link that belongs neither to the user nor to its directory's owner
  kNotAFile,     // a device, FIFO, socket, directory or dangling link
  kTaken,        // a new file's name was taken while it was written
};

struct WriteOutcome {
  uint16_t code = 0;  // DOS or run-time code of a failed step; 0 when written or refused
  Refusal refusal = Refusal::kNone;
  std::string refusedPath;  // the host path of what was refused
};

// Writes the record as the whole file at `place`. An existing file is
// replaced through a temporary file beside it that gets its owner, group,
// mode and extended attributes, and a rename; where the directory cannot be
// written, the owner cannot be kept or the file has other hard links, the
// record is written in place (one write, then fsync). A link is followed only
// when it belongs to the user or to the owner of its directory. A read-only
// file gives 5. With `newOnly` nothing that stands under the name is
// written: only a new file is made (through a temporary file and a rename
// that replaces nothing).
WriteOutcome WriteConfigRecord(const ConfigPlace& place, const ConfigRecord& record, bool newOnly);

}  // namespace zent::config
