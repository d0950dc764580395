// The file manager's copy engine: copies and moves one file at a time, and
// the start-up check that enough memory is free for the program's work.
#pragma once
#include <string_view>

#include "runtime/text.h"

namespace zent::filemgr {

// Shows "NOT ENOUGH MEMORY!" and waits for a key when less than 10240 bytes
// of heap are free; start-up goes on either way.
void StartupMemoryCheck();

// Copies a file. A destination ending in "\" or "/", or naming an existing
// directory, is a directory: the copy gets the source's own host name there.
// Any other destination is the target file itself. The target is written
// beside the file it replaces and put in place once complete and synced, so
// an existing target stays whole until then; a new one is never more open
// than its source. Shows "Copying <source> => <target>" as a kept note.
// False on failure, with FailureKind() telling why; a target that is the
// source file itself is refused ("File Creation") without touching the source.
bool CopyFile(std::string_view source, std::string_view destination);
// Moves a file: a host rename wherever the host can rename (one file
// system, whatever the drive letters), else a copy as above followed by the
// deletion of the source. Shows "Moving <source> => <target>" as a kept note.
bool MoveFile(std::string_view source, std::string_view destination);

// Why the last CopyFile or MoveFile failed: "None", "File Access",
// "File Creation" or "Disk Read/Write".
const runtime::Text<15>& FailureKind();

}  // namespace zent::filemgr
