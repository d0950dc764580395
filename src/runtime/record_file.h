// Files of fixed-size records and untyped files, as the classic run time
// keeps them: positions and sizes count records, Reset opens with FileMode,
// Rewrite creates for reading and writing. An untyped file is one whose
// record size is given when it is opened (128 unless told otherwise; 1 for
// byte-wise block copies).
#pragma once
#include <cstdint>

#include "runtime/file_var.h"

namespace zent::runtime {

constexpr uint32_t kUntypedRecordSize = 128;

class RecordFile : public FileVar {
 public:
  explicit RecordFile(uint32_t recordSize = kUntypedRecordSize);
  uint32_t RecordSize() const { return recordSize_; }

 private:
  uint32_t recordSize_;

  friend void Reset(RecordFile&, uint32_t);
  friend void Rewrite(RecordFile&, uint32_t);
  friend void Close(RecordFile&);
  friend void BlockRead(RecordFile&, void*, uint32_t, uint32_t*);
  friend void BlockWrite(RecordFile&, const void*, uint32_t, uint32_t*);
  friend void Seek(RecordFile&, int64_t);
  friend int64_t FilePos(RecordFile&);
  friend int64_t FileSize(RecordFile&);
  friend void Truncate(RecordFile&);
};

// Opens an existing file with the access mode FileMode (default 2). A record
// size of 0 keeps the file variable's own.
void Reset(RecordFile& file, uint32_t recordSize = 0);
// Creates the file, or empties an existing one, for reading and writing.
void Rewrite(RecordFile& file, uint32_t recordSize = 0);
void Close(RecordFile& file);

// One record; a record that is not there in full is 100, one that does not
// fit on the disk 101.
void Read(RecordFile& file, void* record);
void Write(RecordFile& file, const void* record);
// Up to `count` records. Without `result` fewer records than asked are 100
// (read) or 101 (write); with it their number is stored and nothing fails.
void BlockRead(RecordFile& file, void* buffer, uint32_t count, uint32_t* result = nullptr);
void BlockRead(RecordFile& file, void* buffer, uint32_t count, uint32_t& result);
void BlockWrite(RecordFile& file, const void* buffer, uint32_t count, uint32_t* result = nullptr);
void BlockWrite(RecordFile& file, const void* buffer, uint32_t count, uint32_t& result);

// Moves to a record number (0 is the first).
void Seek(RecordFile& file, int64_t record);
int64_t FilePos(RecordFile& file);
// Whole records in the file.
int64_t FileSize(RecordFile& file);
bool Eof(RecordFile& file);
// Cuts the file at the current position.
void Truncate(RecordFile& file);

}  // namespace zent::runtime
