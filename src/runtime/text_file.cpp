#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos.h"
#include "runtime/io_result.h"
#include "runtime/line_ends.h"
#include "runtime/text_file_checks.h"

namespace zent::runtime {
namespace {

constexpr size_t kAppendScan = 128;

}  // namespace

TextFile::TextFile(size_t bufferSize) : buffer_(std::max<size_t>(bufferSize, 1)) {}

bool TextFile::Fill() {
  position_ = 0;
  end_ = 0;
  filled_ = 0;
  if (atEnd_) return false;
  uint32_t done = 0;
  uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(buffer_.size(), unread_));
  uint16_t code = want == 0 ? 0 : platform::DosRead(handle_, buffer_.data(), want, done);
  if (code != 0) {
    atEnd_ = true;
    detail::IoFail(code);
    return false;
  }
  if (done == 0) {
    atEnd_ = true;
    return false;
  }
  end_ = done;
  filled_ = done;
  unread_ -= done;
  // A Ctrl-Z ends the file: what follows it is never looked at.
  if (const void* z = std::memchr(buffer_.data(), kCtrlZ, end_)) {
    end_ = static_cast<size_t>(static_cast<const char*>(z) - buffer_.data());
    atEnd_ = true;
  }
  return end_ > 0;
}

uint16_t TextFile::FlushBuffer() {
  if (position_ == 0) return 0;
  uint32_t count = static_cast<uint32_t>(position_);
  position_ = 0;
  uint32_t done = 0;
  uint16_t code = platform::DosWrite(handle_, buffer_.data(), count, done);
  if (code != 0) return code;
  return done < count ? ioerr::kShortWrite : 0;
}

uint16_t TextFile::Open(OpenKind kind) {
  position_ = 0;
  end_ = 0;
  atEnd_ = false;
  uint16_t handle = 0;
  uint16_t code = 0;
  uint64_t openedSize = 0;
  switch (kind) {
    case OpenKind::kRead: code = platform::DosOpen(name_, platform::OpenMode::kRead, handle, openedSize); break;
    case OpenKind::kCreate: code = platform::DosCreate(name_, 0, handle); break;
    case OpenKind::kAppend:
      // Read access too: the last block is searched for a Ctrl-Z.
      code = platform::DosOpen(name_, platform::OpenMode::kReadWrite, handle);
      break;
  }
  if (code != 0) return code;
  unread_ = 0;
  if (kind == OpenKind::kRead) {
    uint64_t size = 0, start = 0;
    bool device = platform::DosIsDevice(handle);
    if (device) {
      unread_ = UINT64_MAX;
    } else if (openedSize > 0) {
      // The length the open found, the handle at its start. A length of 0
      // may be a file of the kernel's whose text is made as it is read: the
      // end is asked for, and one that cannot be told reads to the end.
      unread_ = openedSize;
    } else if (platform::DosSeek(handle, 0, platform::SeekFrom::kEnd, size) == 0 &&
               platform::DosSeek(handle, 0, platform::SeekFrom::kStart, start) == 0) {
      unread_ = size;
    } else {
      unread_ = UINT64_MAX;
    }
  }
  Opened(handle, kind == OpenKind::kRead ? FileState::kInput : FileState::kOutput);
  return 0;
}

void SetTextBuf(TextFile& file, size_t size) {
  size = std::max<size_t>(size, 1);
  if (file.State() == FileState::kOutput) {
    Flush(file);
    file.buffer_.assign(size, 0);
    return;
  }
  if (file.State() == FileState::kInput) {
    // Unread bytes move to the front of the new buffer.
    std::vector<char> next(std::max(size, file.end_ - file.position_));
    std::copy(file.buffer_.begin() + file.position_, file.buffer_.begin() + file.end_, next.begin());
    file.end_ -= file.position_;
    file.position_ = 0;
    file.buffer_ = std::move(next);
    return;
  }
  file.buffer_.assign(size, 0);
}

void Reset(TextFile& file) {
  if (detail::PrepareOpen(file)) detail::IoFail(file.Open(TextFile::OpenKind::kRead));
}

void Rewrite(TextFile& file) {
  if (detail::PrepareOpen(file)) detail::IoFail(file.Open(TextFile::OpenKind::kCreate));
}

namespace {

// The length of `size` bytes of an open file once the run of Ctrl-Z bytes
// at its very end is left out; 0 or a DOS code in `code`.
uint64_t LengthWithoutCtrlZRun(uint16_t handle, uint64_t size, uint16_t& code) {
  char block[kAppendScan];
  uint64_t end = size;
  while (end > 0) {
    uint64_t start = end > kAppendScan ? end - kAppendScan : 0;
    uint64_t position = 0;
    uint32_t done = 0;
    code = platform::DosSeek(handle, static_cast<int64_t>(start), platform::SeekFrom::kStart, position);
    if (code == 0) code = platform::DosRead(handle, block, static_cast<uint32_t>(end - start), done);
    if (code != 0 || done != end - start) return end;
    size_t kept = done;
    while (kept > 0 && block[kept - 1] == kCtrlZ) --kept;
    if (kept > 0) return start + kept;
    end = start;
  }
  return 0;
}

}  // namespace

void Append(TextFile& file) {
  if (!detail::PrepareOpen(file)) return;
  if (detail::IoFail(file.Open(TextFile::OpenKind::kAppend))) return;
  // Only the Ctrl-Z run that ends the file goes: a byte 26 before other
  // bytes is data (a session log, UTF-16 text, a binary file).
  uint64_t size = 0, position = 0;
  uint16_t code = platform::DosSeek(file.handle_, 0, platform::SeekFrom::kEnd, size);
  uint64_t cut = code == 0 ? LengthWithoutCtrlZRun(file.handle_, size, code) : size;
  if (code == 0)
    code = platform::DosSeek(file.handle_, static_cast<int64_t>(cut), platform::SeekFrom::kStart, position);
  if (code == 0 && cut < size) code = platform::DosTruncate(file.handle_);
  if (code != 0) {
    file.CloseHandle();
    detail::IoFail(code);
  }
}

void Flush(TextFile& file) {
  detail::IoState& io = file.Io();
  if (!CanWrite(file, io)) return;
  detail::IoFail(io, file.FlushBuffer());
}

void Close(TextFile& file) {
  if (detail::IoBlocked()) return;
  if (!file.IsOpen()) {
    detail::IoFail(ioerr::kNotOpen);
    return;
  }
  uint16_t code = file.State() == FileState::kOutput ? file.FlushBuffer() : 0;
  uint16_t closeCode = file.CloseHandle();
  detail::IoFail(code != 0 ? code : closeCode);
}

namespace {

// The first CR or LF of a run of bytes, or nullptr: one pass over them.
const char* FindLineEnd(const char* start, size_t length) { return FirstCrOrLf(start, start + length); }

}  // namespace

size_t Read(TextFile& file, char* buffer, size_t capacity) {
  if (!CanRead(file, file.Io())) return 0;
  size_t length = 0;
  while (length < capacity) {
    if (file.position_ == file.end_ && !file.Fill()) break;
    const char* start = file.buffer_.data() + file.position_;
    size_t window = std::min(file.end_ - file.position_, capacity - length);
    const char* lineEnd = FindLineEnd(start, window);
    size_t take = lineEnd ? static_cast<size_t>(lineEnd - start) : window;
    std::memcpy(buffer + length, start, take);
    length += take;
    file.position_ += take;
    if (lineEnd) break;
  }
  return length;
}

bool EoLn(TextFile& file) {
  if (!CanRead(file, file.Io())) return true;
  if (file.position_ == file.end_ && !file.Fill()) return true;
  char c = file.buffer_[file.position_];
  return c == '\r' || c == '\n';
}

void ReadLn(TextFile& file) {
  if (!CanRead(file, file.Io())) return;
  while (true) {
    if (file.position_ == file.end_ && !file.Fill()) return;
    const char* start = file.buffer_.data() + file.position_;
    const char* lineEnd = FindLineEnd(start, file.end_ - file.position_);
    if (lineEnd == nullptr) {
      file.position_ = file.end_;
      continue;
    }
    file.position_ += static_cast<size_t>(lineEnd - start) + 1;
    if (*lineEnd == '\n') return;
    // A LF right behind the CR belongs to the same line end.
    if (file.position_ == file.end_ && !file.Fill()) return;
    if (file.buffer_[file.position_] == '\n') ++file.position_;
    return;
  }
}

size_t ReadLn(TextFile& file, char* buffer, size_t capacity) {
  size_t length = Read(file, buffer, capacity);
  ReadLn(file);
  return length;
}

void ReadLn(TextFile& file, std::string& line, size_t capacity) {
  line.resize(capacity);
  line.resize(ReadLn(file, line.data(), capacity));
}

bool Eof(TextFile& file) {
  if (!CanRead(file, file.Io())) return true;
  if (file.position_ < file.end_) return false;
  return !file.Fill();
}

std::string_view FirstBytes(TextFile& file) {
  if (!CanRead(file, file.Io())) return {};
  if (file.position_ == 0 && file.end_ == 0 && !file.atEnd_) file.Fill();
  return std::string_view(file.buffer_.data(), file.position_ == 0 ? file.filled_ : 0);
}

bool TextFile::Put(detail::IoState& io, std::string_view text) {
  const size_t size = buffer_.size();
  while (true) {
    if (position_ == 0 && text.size() >= size) {
      // A piece of a buffer or more goes to DOS as it stands, not copied first.
      uint32_t count = static_cast<uint32_t>(std::min<size_t>(text.size(), 1u << 30));
      uint32_t done = 0;
      uint16_t code = platform::DosWrite(handle_, text.data(), count, done);
      if (detail::IoFail(io, code != 0 ? code : done < count ? ioerr::kShortWrite : 0)) return false;
      text.remove_prefix(count);
      if (text.empty()) return true;
      continue;
    }
    size_t take = std::min(text.size(), size - position_);
    if (take > 0) std::memcpy(buffer_.data() + position_, text.data(), take);
    position_ += take;
    text.remove_prefix(take);
    // The buffer goes to DOS as soon as it is full.
    if (position_ == size && detail::IoFail(io, FlushBuffer())) return false;
    if (text.empty()) return true;
  }
}

void Write(TextFile& file, std::string_view text) {
  detail::IoState& io = file.Io();
  if (CanWrite(file, io)) file.Put(io, text);
}

void Write(TextFile& file, char c) { Write(file, std::string_view(&c, 1)); }

void WriteLn(TextFile& file, std::string_view text) {
  detail::IoState& io = file.Io();
  if (!CanWrite(file, io)) return;
  if (text.size() + 2 < file.buffer_.size() - file.position_) {
    // Room for all of it without filling the buffer: the common case.
    char* at = file.buffer_.data() + file.position_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\r';
    at[text.size() + 1] = '\n';
    file.position_ += text.size() + 2;
    return;
  }
  if (file.Put(io, text)) file.Put(io, std::string_view("\r\n", 2));
}

}  // namespace zent::runtime
