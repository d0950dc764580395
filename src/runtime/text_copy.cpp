// Copying a text file onto another line by line (CopyTextLines): runs of CR
// LF lines go through as they stand, every other line end becomes CR LF.
#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos/dos.h"
#include "runtime/io_result.h"
#include "runtime/line_ends.h"
#include "runtime/text_file.h"
#include "runtime/text_file_checks.h"

namespace zent::runtime {

namespace {

// Where a run of text from `at` stops holding only CR LF line ends, in
// steps of 64 bytes (sixteen at a time where the processor has SSE2, which
// every x86-64 has): the start of the first step with a CR or LF that is not
// half of a CR LF pair, or with a CR whose LF is not in view yet.
size_t SkipCrLfText(const char* data, size_t at, size_t end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  // The CRs of the last sixteen bytes checked: one in the last byte wants
  // the LF that opens the next sixteen.
  __m128i lastCrs = _mm_setzero_si128();
  while (end - at >= 64) {
    __m128i crs = lastCrs, wrong = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
      __m128i before = crs;
      crs = _mm_cmpeq_epi8(bytes, cr);
      // Each LF where a CR is just before it, and nowhere else.
      __m128i wanted = _mm_or_si128(_mm_slli_si128(crs, 1), _mm_srli_si128(before, 15));
      wrong = _mm_or_si128(wrong, _mm_xor_si128(wanted, _mm_cmpeq_epi8(bytes, lf)));
    }
    if (_mm_movemask_epi8(wrong) != 0) break;
    lastCrs = crs;
    at += 64;
  }
  // A CR closing the last step whose LF was not checked is left to the caller.
  if ((_mm_movemask_epi8(lastCrs) & 0x8000) != 0) --at;
#else
  (void)data;
  (void)end;
#endif
  return at;
}

}  // namespace

void CopyTextLines(TextFile& from, const std::function<bool(std::string_view)>& out) {
  if (!CanRead(from, from.Io())) return;
  auto put = [&out](const char* bytes, size_t count) { return count == 0 || out(std::string_view(bytes, count)); };
  static constexpr char kCrLf[] = "\r\n";
  bool lineOpen = false;  // part of a line is out, its line end not yet
  bool afterCr = false;   // a CR ended the last piece: a LF opening the next belongs to it
  // Copies the piece [at, end) of the input (no Ctrl-Z in it); false when a
  // write failed.
  auto copy = [&](const char* data, size_t at, const size_t end) {
    if (afterCr) {
      afterCr = false;
      if (data[at] == '\n' && ++at == end) return true;
    }
    lineOpen = data[end - 1] != '\r' && data[end - 1] != '\n';
    // [runStart, at) goes out as it stands: every line end in it is CR LF.
    size_t runStart = at;
    while (true) {
      at = SkipCrLfText(data, at, end);
      const char* lineEnd = FirstCrOrLf(data + at, data + end);
      if (lineEnd == nullptr) return put(data + runStart, end - runStart);
      size_t i = static_cast<size_t>(lineEnd - data);
      if (*lineEnd == '\r' && i + 1 < end && data[i + 1] == '\n') {
        at = i + 2;
        continue;
      }
      // A CR or LF alone: the line so far, then CR LF in its place.
      if (!put(data + runStart, i - runStart) || !put(kCrLf, 2)) return false;
      at = runStart = i + 1;
      if (*lineEnd == '\r' && at == end) {
        afterCr = true;
        return true;
      }
    }
  };
  if (from.position_ < from.end_) {
    size_t at = from.position_;
    from.position_ = from.end_;
    if (!copy(from.buffer_.data(), at, from.end_)) return;
  }
  while (from.Fill()) {
    from.position_ = from.end_;
    if (!copy(from.buffer_.data(), 0, from.end_)) return;
  }
  if (lineOpen) put(kCrLf, 2);
}

void CopyTextLines(TextFile& from, TextFile& to) {
  if (!CanRead(from, from.Io())) return;
  detail::IoState& io = to.Io();
  bool writable = false;  // the output is checked at the first write, as WriteLn checks it
  CopyTextLines(from, [&](std::string_view bytes) {
    if (!writable && !CanWrite(to, io)) return false;
    writable = true;
    return to.Put(io, bytes);
  });
}

}  // namespace zent::runtime
