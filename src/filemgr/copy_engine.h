// The file manager's copy engine: a fixed 10241-byte block buffer, and the
// start-up check that enough memory is free for the program's work.
#pragma once

namespace zent::filemgr {

constexpr unsigned kCopyBufferBytes = 10241;

// Shows "NOT ENOUGH MEMORY!" and waits for a key when less than 10240 bytes
// of heap are free; start-up goes on either way.
void StartupMemoryCheck();

}  // namespace zent::filemgr
