// Search patterns matched the way DOS matches them, in FCB form.
#include <gtest/gtest.h>

#include "dos_test_support.h"
#include "platform/dos/dos_wildcard.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

TEST(DosWildcards, PatternsMatchAsFcbNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Without a dot the pattern's extension stays blank, which is why * refuses README.TXT. Letters
  // after a star in the same field are dropped, so R*ME.TXT takes RANDOM.TXT, and overlong fields
  // are cut, so LONGFILENAME.TXTX becomes LONGFILE.TXT.
  const Case cases[] = {
      {"*.*", "README", true},
      {"*.*", "README.TXT", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*.", "README", true},
      {"*.", "README.TXT", false},
      {"A???.*", "A", true},
      {"A???.*", "ABCD.TXT", true},
      {"A???.*", "ABCDE.TXT", false},
      {"A???.*", "BCD", false},
      {"*.TXT", "X.TXT", true},
      {"*.TXT", "X.TX", false},
      {"R*ME.TXT", "RANDOM.TXT", true},
      {"?.TXT", "A.TXT", true},
      {"?.TXT", "AB.TXT", false},
      {"README", "README", true},
      {"README", "README.TXT", false},
      {"*.T*", "A.T", true},
      {"*.T*", "A.TXT", true},
      {"*.T?", "A.TXT", false},
      {"ABC", "ABCD", false},
      {"A*.*", "B.TXT", false},
      {"????????.???", "ABCDEFGH.ABC", true},
      {"..", "..", true},
      {"..", ".", false},
      {"LONGFILENAME.TXTX", "LONGFILE.TXT", true},
      // A second dot ends the extension: what follows it is ignored.
      {"A.B.C", "A.B", true},
      {"A.B.C", "A.C", false},
      {"A.B.C", "A.BC", false},
      {"*.T.X", "README.T", true},
      {"*.T*.BAK", "A.TXT", true},
      {"A?.*.C", "AB.TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::doswild::WildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(DosWildcards, SearchesMatchTheListedNames) {
  ScriptedRun run(InDriveRoot());
  // The host names are lower case and one is long with a space, so the searches have to match the
  // DOS names instead.
  for (const char* name : {"readme", "readme.txt", "a.c", "abcd.h", "abcde.h", "makefile", "meeting notes.txt"})
    run.WriteFile(name, "");
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // Each expected list is in sorted order, as SortedSearchNames returns it.
  const Case cases[] = {
      {"*.*", {"A.C", "ABCD.H", "ABCDE.H", "MAKEFILE", "MEETIN~1.TXT", "README", "README.TXT"}},
      {"*", {"MAKEFILE", "README"}},
      {"*.", {"MAKEFILE", "README"}},
      {"A???.*", {"A.C", "ABCD.H"}},
      {"*.txt", {"MEETIN~1.TXT", "README.TXT"}},
      {"meetin~1.*", {"MEETIN~1.TXT"}},
      {"C:\\re*.*", {"README", "README.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortedSearchNames(c.pattern, 0), c.names) << c.pattern;
}

}  // namespace
}  // namespace zent::testing
