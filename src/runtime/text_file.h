// Text files as the classic run time keeps them: a buffer of a size chosen
// per file (128 bytes unless the program gives another), read line by line
// or written and flushed to DOS whenever the buffer is full.
//
// Reading rules: a line ends at CR, at LF, or at CR LF (one line end), so
// DOS and Linux text read alike. The file ends at its physical end or at the
// first Ctrl-Z (26), after which nothing is read. A last line without a line
// end is a line. Every other byte comes through unchanged. Read takes a line
// in pieces of any size and leaves the rest of it for the next call, so that
// nothing of a long line is lost; ReadLn takes what fits and skips the rest.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_var.h"
#include "runtime/text.h"

namespace zent::runtime {

constexpr size_t kDefaultTextBuffer = 128;
constexpr char kCtrlZ = 26;

class TextFile : public FileVar {
 public:
  explicit TextFile(size_t bufferSize = kDefaultTextBuffer);

 private:
  enum class OpenKind { kRead, kCreate, kAppend };
  // Refills the buffer from DOS; false when the file has nothing more.
  bool Fill();
  // Writes the buffer's pending bytes; the DOS or short-write code.
  uint16_t FlushBuffer();
  uint16_t Open(OpenKind kind);
  // Copies text into the buffer, writing it out whenever it is full; false
  // when a write failed.
  bool Put(detail::IoState& io, std::string_view text);

  std::vector<char> buffer_;
  size_t position_ = 0;  // next byte to read; bytes pending output
  size_t end_ = 0;       // end of the valid bytes when reading
  size_t filled_ = 0;    // bytes the last fill read, a Ctrl-Z and what follows it included
  bool atEnd_ = false;   // no more bytes beyond end_ (physical end or Ctrl-Z)
  // Bytes left to read: a file open for reading ends where it ended when it
  // was opened, so reading a file while appending to it comes to an end.
  uint64_t unread_ = 0;

  friend void SetTextBuf(TextFile&, size_t);
  friend void Reset(TextFile&);
  friend void Rewrite(TextFile&);
  friend void Append(TextFile&);
  friend void Close(TextFile&);
  friend void Flush(TextFile&);
  friend size_t Read(TextFile&, char*, size_t);
  friend bool EoLn(TextFile&);
  friend void ReadLn(TextFile&);
  friend bool Eof(TextFile&);
  friend std::string_view FirstBytes(TextFile&);
  friend void Write(TextFile&, std::string_view);
  friend void WriteLn(TextFile&, std::string_view);
  friend void CopyTextLines(TextFile&, TextFile&);
  friend void CopyTextLines(TextFile&, const std::function<bool(std::string_view)>&);
};

// Chooses the buffer size; meant for a closed file or right after opening.
// Output still pending is written first, unread input is kept.
void SetTextBuf(TextFile& file, size_t size);

// Opens for reading (DOS read access; FileMode does not apply to text).
void Reset(TextFile& file);
// Creates the file, or empties an existing one, and opens it for writing.
void Rewrite(TextFile& file);
// Opens an existing file for writing at its end. The run of Ctrl-Z bytes that
// ends the file, if any, is cut off, so that new text follows the old
// directly; a Ctrl-Z followed by other bytes stays.
void Append(TextFile& file);
// Writes what an output buffer holds and closes.
void Close(TextFile& file);
// Writes what an output buffer holds; the file stays open.
void Flush(TextFile& file);

// Reads the current line into `buffer` up to its line end or `capacity`
// characters, whichever comes first, and returns the count; the line end and
// the rest of a longer line stay unread. 0 at a line end or the file's end.
size_t Read(TextFile& file, char* buffer, size_t capacity);
// True at a line end (CR or LF) and at the end of the file.
bool EoLn(TextFile& file);
// Reads one line into `buffer` (at most `capacity` characters, no terminator;
// the rest of a longer line is skipped) and returns its length; 0 at the end
// of the file.
size_t ReadLn(TextFile& file, char* buffer, size_t capacity);
// The same into a string of at most `capacity` characters.
void ReadLn(TextFile& file, std::string& line, size_t capacity = 255);
template <size_t N>
void ReadLn(TextFile& file, Text<N>& line) {
  char chars[N];
  size_t length = ReadLn(file, chars, N);
  line = std::string_view(chars, length);
}
// Skips the rest of the current line and its line end.
void ReadLn(TextFile& file);
// True at the physical end or at a Ctrl-Z.
bool Eof(TextFile& file);
// The bytes a file just opened for reading starts with, as they are (a
// Ctrl-Z and what follows it included), up to its buffer's size, for a look
// at what kind of file it is; its text is then read from the start as usual.
// Meant right after Reset, before anything is read.
std::string_view FirstBytes(TextFile& file);

void Write(TextFile& file, std::string_view text);
void Write(TextFile& file, char c);
// Writes `text` followed by CR LF.
void WriteLn(TextFile& file, std::string_view text = {});

// Copies the rest of `from` to `to` line by line, every line whole and
// followed by CR LF (a last line without a line end gets one too): what
// reading each line in parts and writing it with WriteLn gives. Runs of lines
// that already end in CR LF go through in one piece.
void CopyTextLines(TextFile& from, TextFile& to);
// The same into any output: `out` takes the pieces in order (each ends at a
// CR LF or in the middle of a line, never empty) and returns false to stop
// the copy there.
void CopyTextLines(TextFile& from, const std::function<bool(std::string_view)>& out);

}  // namespace zent::runtime
