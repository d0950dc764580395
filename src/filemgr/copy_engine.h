// The file manager's copy engine: copies and moves one file at a time through
// a fixed 10241-byte block buffer, and the start-up check that enough memory
// is free for the program's work.
#pragma once
#include <string_view>

#include "runtime/text.h"

namespace zent::filemgr {

constexpr unsigned kCopyBufferBytes = 10241;

// Shows "NOT ENOUGH MEMORY!" and waits for a key when less than 10240 bytes
// of heap are free; start-up goes on either way.
void StartupMemoryCheck();

// Copies a file. A destination ending in "\" names a directory and gets the
// source name appended; any other destination is the target file itself
// (created or emptied). Shows "Copying <source> => <target>" as a kept note.
// False on failure, with FailureKind() telling why; a partial target is
// deleted, and a target that is the source file itself is refused ("File
// Creation") without touching the source.
bool CopyFile(std::string_view source, std::string_view destination);
// Moves a file: a DOS rename, and when DOS refuses it a copy followed by the
// deletion of the source. Shows "Moving <source> => <target>" as a kept note.
bool MoveFile(std::string_view source, std::string_view destination);

// Why the last CopyFile or MoveFile failed: "None", "File Access",
// "File Creation" or "Disk Read/Write".
const runtime::Text<15>& FailureKind();

}  // namespace zent::filemgr
