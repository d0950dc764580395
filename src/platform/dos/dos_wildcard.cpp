/*
 * Puts search patterns and DOS names into the same blank-padded 11-character layout, so that
 * matching is one pass over equal positions; characters are copied and compared unchanged, so both
 * sides must arrive in the same case.
 */
#include "platform/dos/dos_wildcard.h"

namespace zent::platform::doswild {
namespace {

// Copies one field of a pattern into `out`, expanding "*".
void FillField(std::string_view field, char* out, size_t width) {
  size_t position = 0;
  for (char c : field) {
    if (position == width) break;
    if (c == '*') {
      while (position < width) out[position++] = '?';
      break;
    }
    out[position++] = c;
  }
}

}  // namespace

FcbName PatternToFcb(std::string_view pattern) {
  FcbName fcb;
  fcb.fill(' ');
  // Taken first, because the steps below would strip or split at the dots and leave nothing but
  // blanks.
  if (pattern == "." || pattern == "..") {
    for (size_t i = 0; i < pattern.size(); ++i) fcb[i] = '.';
    return fcb;
  }
  // With the dot gone no extension is filled: "*." gives eight "?" and three blanks, which matches
  // only names without an extension.
  if (!pattern.empty() && pattern.back() == '.') pattern.remove_suffix(1);
  size_t dot = pattern.find('.');
  FillField(pattern.substr(0, dot), fcb.data(), 8);
  if (dot != std::string_view::npos) {
    std::string_view extension = pattern.substr(dot + 1);
    extension = extension.substr(0, extension.find('.'));
    FillField(extension, fcb.data() + 8, 3);
  }
  return fcb;
}

FcbName NameToFcb(std::string_view name) {
  FcbName fcb;
  fcb.fill(' ');
  if (name == "." || name == "..") {
    for (size_t i = 0; i < name.size(); ++i) fcb[i] = '.';
    return fcb;
  }
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  for (size_t i = 0; i < base.size() && i < 8; ++i) fcb[i] = base[i];
  if (dot != std::string_view::npos) {
    std::string_view extension = name.substr(dot + 1);
    for (size_t i = 0; i < extension.size() && i < 3; ++i) fcb[8 + i] = extension[i];
  }
  return fcb;
}

bool FcbMatches(const FcbName& pattern, const FcbName& name) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

bool WildcardMatches(std::string_view pattern, std::string_view name) {
  return FcbMatches(PatternToFcb(pattern), NameToFcb(name));
}

}  // namespace zent::platform::doswild
