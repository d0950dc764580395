// The state checks that open every reading and writing operation of a text
// file, shared by the text-file units of the run time.
#pragma once
#include "runtime/io_result.h"
#include "runtime/text_file.h"

namespace zent::runtime {

inline bool CanRead(const TextFile& file, detail::IoState& io) {
  if (detail::IoBlocked(io)) return false;
  if (file.State() == FileState::kInput) return true;
  detail::IoFail(io, file.State() == FileState::kOutput ? ioerr::kNotOpenForInput : ioerr::kNotOpen);
  return false;
}

inline bool CanWrite(const TextFile& file, detail::IoState& io) {
  if (detail::IoBlocked(io)) return false;
  if (file.State() == FileState::kOutput) return true;
  detail::IoFail(io, file.State() == FileState::kInput ? ioerr::kNotOpenForOutput : ioerr::kNotOpen);
  return false;
}

}  // namespace zent::runtime
