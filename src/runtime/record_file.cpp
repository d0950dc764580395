/*
 * Turns record counts and numbers into byte counts and offsets for DOS, and byte results back into
 * whole records by division. Reset and Rewrite set the record size and take a handle; the other
 * operations go through CanUse first and report DOS codes through IoFail. With checking on a
 * failure leaves by exception, so the early returns after IoFail serve the unchecked mode, where
 * the code waits for IOResult.
 */
#include "runtime/record_file.h"

#include "platform/dos/dos.h"
#include "runtime/io_result.h"

namespace zent::runtime {
namespace {

// True only for an open file with no failure waiting. A closed or unassigned one gives 103, and
// the caller must then do nothing.
bool CanUse(const RecordFile& file) {
  if (detail::IoBlocked()) return false;
  if (file.State() == FileState::kInOut) return true;
  detail::IoFail(ioerr::kNotOpen);
  return false;
}

platform::OpenMode AccessFromFileMode() {
  // Only the low three bits choose the access: 0x40 gives 0, read, while 2 to 7 all mean read and
  // write.
  switch (FileMode() & 0x07) {
    case 0: return platform::OpenMode::kRead;
    case 1: return platform::OpenMode::kWrite;
    default: return platform::OpenMode::kReadWrite;
  }
}

}  // namespace

// The record size is a divisor below, so it must not be 0.
RecordFile::RecordFile(uint32_t recordSize) : recordSize_(recordSize == 0 ? 1 : recordSize) {}

void Reset(RecordFile& file, uint32_t recordSize) {
  if (!detail::PrepareOpen(file)) return;
  if (recordSize != 0) file.recordSize_ = recordSize;
  uint16_t handle = 0;
  if (detail::IoFail(platform::DosOpen(file.name_, AccessFromFileMode(), handle))) return;
  file.Opened(handle, FileState::kInOut);
}

void Rewrite(RecordFile& file, uint32_t recordSize) {
  if (!detail::PrepareOpen(file)) return;
  if (recordSize != 0) file.recordSize_ = recordSize;
  uint16_t handle = 0;
  if (detail::IoFail(platform::DosCreate(file.name_, 0, handle))) return;
  file.Opened(handle, FileState::kInOut);
}

void Close(RecordFile& file) {
  if (!CanUse(file)) return;
  detail::IoFail(file.CloseHandle());
}

void BlockRead(RecordFile& file, void* buffer, uint32_t count, uint32_t* result) {
  // Set before the checks, so a caller finds 0 here after a failure too.
  if (result) *result = 0;
  if (!CanUse(file)) return;
  uint64_t bytes = uint64_t{count} * file.recordSize_;
  uint32_t done = 0;
  if (detail::IoFail(platform::DosRead(file.handle_, buffer, static_cast<uint32_t>(bytes), done))) return;
  // A partial record at the end is not counted: 300 bytes read as 128-byte records give 2.
  uint32_t records = done / file.recordSize_;
  if (result) {
    *result = records;
    return;
  }
  if (records < count) detail::IoFail(ioerr::kReadPastEnd);
}

void BlockRead(RecordFile& file, void* buffer, uint32_t count, uint32_t& result) {
  BlockRead(file, buffer, count, &result);
}

void BlockWrite(RecordFile& file, const void* buffer, uint32_t count, uint32_t* result) {
  if (result) *result = 0;
  if (!CanUse(file)) return;
  uint64_t bytes = uint64_t{count} * file.recordSize_;
  uint32_t done = 0;
  if (detail::IoFail(platform::DosWrite(file.handle_, buffer, static_cast<uint32_t>(bytes), done))) return;
  uint32_t records = done / file.recordSize_;
  if (result) {
    *result = records;
    return;
  }
  if (records < count) detail::IoFail(ioerr::kShortWrite);
}

void BlockWrite(RecordFile& file, const void* buffer, uint32_t count, uint32_t& result) {
  BlockWrite(file, buffer, count, &result);
}

void Read(RecordFile& file, void* record) { BlockRead(file, record, 1); }
void Write(RecordFile& file, const void* record) { BlockWrite(file, record, 1); }

void Seek(RecordFile& file, int64_t record) {
  if (!CanUse(file)) return;
  uint64_t position = 0;
  // Record 3 of 128 bytes starts at byte 384.
  detail::IoFail(platform::DosSeek(file.handle_, record * file.recordSize_, platform::SeekFrom::kStart, position));
}

int64_t FilePos(RecordFile& file) {
  if (!CanUse(file)) return 0;
  uint64_t position = 0;
  if (detail::IoFail(platform::DosSeek(file.handle_, 0, platform::SeekFrom::kCurrent, position))) return 0;
  return static_cast<int64_t>(position / file.recordSize_);
}

int64_t FileSize(RecordFile& file) {
  if (!CanUse(file)) return 0;
  uint64_t here = 0, size = 0, back = 0;
  if (detail::IoFail(platform::DosSeek(file.handle_, 0, platform::SeekFrom::kCurrent, here))) return 0;
  if (detail::IoFail(platform::DosSeek(file.handle_, 0, platform::SeekFrom::kEnd, size))) return 0;
  // Measuring left the position at the end; this puts it back.
  if (detail::IoFail(platform::DosSeek(file.handle_, static_cast<int64_t>(here), platform::SeekFrom::kStart, back)))
    return 0;
  return static_cast<int64_t>(size / file.recordSize_);
}

bool Eof(RecordFile& file) {
  if (!CanUse(file)) return true;
  // If FilePos fails unchecked, the waiting code blocks FileSize as well, and 0 >= 0 answers true,
  // which ends a read loop.
  int64_t position = FilePos(file);
  return position >= FileSize(file);
}

void Truncate(RecordFile& file) {
  if (!CanUse(file)) return;
  detail::IoFail(platform::DosTruncate(file.handle_));
}

}  // namespace zent::runtime
