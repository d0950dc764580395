// Search patterns as DOS matches them: both the pattern and each name are
// put into the 11 characters of an FCB name (8 of base, 3 of extension,
// blank-padded) and compared position by position, "?" matching anything.
#pragma once
#include <array>
#include <string_view>

namespace zent::platform::doswild {

using FcbName = std::array<char, 11>;

// The FCB form of a search pattern (upper case already): "*" fills the rest
// of its field with "?" and what follows it in that field is ignored, a
// trailing "." is dropped ("*." is "*"), "." and ".." stay themselves.
FcbName PatternToFcb(std::string_view pattern);
// The FCB form of a DOS name ("README.TXT", "..").
FcbName NameToFcb(std::string_view name);
bool FcbMatches(const FcbName& pattern, const FcbName& name);
// Pattern and name together.
bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace zent::platform::doswild
