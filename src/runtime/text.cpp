/*
 * Builds new strings by byte count, one byte being one CP437 character.
 */
#include "runtime/text.h"

namespace zent::runtime {

std::string TrimRight(std::string_view s, char c) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == c) --end;
  return std::string(s.substr(0, end));
}

std::string TrimLeft(std::string_view s, char c) {
  size_t start = 0;
  while (start < s.size() && s[start] == c) ++start;
  return std::string(s.substr(start));
}

std::string Trim(std::string_view s, char c) { return TrimLeft(TrimRight(s, c), c); }

std::string PadRight(std::string_view s, size_t width) {
  // Cut first, so the resize can only add blanks: "ab" at width 4 gains two.
  std::string out(s.substr(0, std::min(s.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string CutWithEllipsis(std::string_view s, size_t width) {
  if (s.size() <= width) return std::string(s);
  // Texts that fit have already returned whole; "abcdef" gives "ab..." at width 5 and nothing at
  // 3.
  if (width < 4) return {};
  return std::string(s.substr(0, width - 3)) + "...";
}

std::string IntToStr(long long n) { return std::to_string(n); }

}  // namespace zent::runtime
