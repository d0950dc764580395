// 8.3 names and aliases as a listing shows them, and how DOS names find
// their host files again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/machine/cp437.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

using platform::dosattr::kDirectory;
using platform::dosattr::kHidden;
using platform::dosattr::kSystem;
// With these three bits a search returns subdirectories, hidden and system entries along with
// plain files. The alias tests need that: a host name with a leading dot, such as .profile, counts
// as hidden and would not be listed with attribute 0.
constexpr uint8_t kEverything = kDirectory | kHidden | kSystem;

TEST(DosNameRules, ValidNamesAreEightDotThree) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The name must already be in its final form: lower case is refused, not folded, and so is a dot
  // with nothing before or after it. ABCDEFGHI has nine characters before the dot and A.ABCD four
  // after it, one too many each.
  const Case cases[] = {
      {"README.TXT", true},  {"A", true},          {"ABCDEFGH.ABC", true}, {"$ZENTSWP.$$$", true},
      {"{A}~#!@.(&)", true}, {"\x90T.\x80", true}, {"ABCDEFGHI", false},   {"A.ABCD", false},
      {"A.B.C", false},      {".PROFILE", false},  {"A.", false},          {"MY FILE", false},
      {"A+B", false},        {"A[1]", false},      {"a.txt", false},       {"A*.TXT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::dosname::IsValid83(c.name), c.valid) << c.name;
}

// The DOS name that each host name of a directory gets in its listing.
std::map<std::string, std::string> NamesByHost() {
  // Each listed name is turned back into a host path, so the map checks both directions: a name
  // that led to another file would leave its own host name missing here.
  std::map<std::string, std::string> byHost;
  for (const std::string& name : SearchNames("*.*", kEverything)) {
    // The run starts in a directory below the drive's root, so its listing has these two entries
    // as well.
    if (name == "." || name == "..") continue;
    std::string host;
    EXPECT_EQ(platform::HostPathOf(name, host), 0) << name;
    byHost[std::filesystem::path(host).filename().string()] = name;
  }
  return byHost;
}

TEST(DosNameRules, HostNamesGetTheirDosNamesOrAliases) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> expected;  // host name -> DOS name
  };
  // An alias is upper-cased, has '_' for characters that DOS does not allow, loses leading dots,
  // is cut to six characters and gets ~ and a number. "meeting notes" becomes MEETING_NOTES, then
  // MEETIN~1. Numbers follow the byte order of the host names, where upper case sorts first:
  // DATA.TXT gets ~1 and Data.txt ~2. From ~10 on the number takes one more character, so LONGNA
  // shrinks to LONGN.
  const Case cases[] = {
      {"valid names upper-cased", {{"readme.txt", "README.TXT"}, {"Makefile", "MAKEFILE"}, {"A", "A"}}},
      {"spaces and leading dots", {{"meeting notes.txt", "MEETIN~1.TXT"}, {".profile", "PROFIL~1"}}},
      {"numbered in sorted order", {{"longfileother.txt", "LONGFI~2.TXT"}, {"longfilename.doc", "LONGFI~1.DOC"}}},
      {"last extension, inner dots", {{"archive.tar.gz", "ARCHIV~1.GZ"}, {"notes.backup", "NOTES~1.BAC"}}},
      {"invalid characters", {{"a+b;c.x=y", "A_B_C~1.X_Y"}, {"[x]", "_X_~1"}}},
      {"names colliding once upper-cased", {{"DATA.TXT", "DATA~1.TXT"}, {"Data.txt", "DATA~2.TXT"}}},
      {"an alias already taken", {{"MEETIN~1.TXT", "MEETIN~1.TXT"}, {"meeting notes.txt", "MEETIN~2.TXT"}}},
      // Bare device names only: with an extension a name is an ordinary one.
      {"device names", {{"nul", "NUL~1"}, {"con.txt", "CON.TXT"}, {"lpt1", "LPT1~1"}, {"Nul.Txt", "NUL.TXT"}}},
      {"characters with and without CP437 codes",
       {{"caf\xC3\xA9.txt", "CAF\x90.TXT"}, {"\xE6\x97\xA5.txt", "_~1.TXT"}}},
      // Bytes that are no UTF-8 (Latin-1 names) stand for themselves and
      // swallow nothing after them: the extension stays.
      {"bytes outside UTF-8",
       {{"caf\xE9.txt", "CAF\xE9~1.TXT"},
        {"r\xE9sum\xE9.doc", "R\xE9SUM\xE9~1.DOC"},
        {"\xC3\xA9\xE9.c", "\x90\xE9~1.C"},
        {"x\xF0.md", "X\xF0~1.MD"}}},
      {"two digit numbers keep 8 characters",
       {{"longname01.txt", "LONGNA~1.TXT"},
        {"longname09.txt", "LONGNA~9.TXT"},
        {"longname10.txt", "LONGN~10.TXT"},
        {"longname02.txt", "LONGNA~2.TXT"},
        {"longname03.txt", "LONGNA~3.TXT"},
        {"longname04.txt", "LONGNA~4.TXT"},
        {"longname05.txt", "LONGNA~5.TXT"},
        {"longname06.txt", "LONGNA~6.TXT"},
        {"longname07.txt", "LONGNA~7.TXT"},
        {"longname08.txt", "LONGNA~8.TXT"},
        {"longname11.txt", "LONGN~11.TXT"}}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh directory, so that files of the case before cannot take names or
    // shift the numbers.
    ScriptedRun run;
    for (const auto& [host, dos] : c.expected) run.WriteFile(host, host);
    EXPECT_EQ(NamesByHost(), c.expected) << c.what;
  }
}

TEST(DosNameRules, AliasesStayTheSameFromOneListingToTheNext) {
  ScriptedRun run;
  // The two names that begin with "report" share their first six letters, so only sorting tells
  // them apart: draft gets ~1 and final ~2.
  for (const char* name : {"zeta report.txt", "alpha report.txt", "report draft.txt", "report final.txt", "x.txt"})
    run.WriteFile(name, name);
  std::vector<std::string> first = SearchNames("*.*", 0);
  EXPECT_EQ(SearchNames("*.*", 0), first);
  // An unrelated change leaves the other aliases alone.
  run.WriteFile("new.txt", "");
  std::vector<std::string> second = SearchNames("*.*", 0);
  // new.txt is valid once upper-cased and uses up no alias number. With it taken out, the second
  // listing must equal the first in names and in order.
  second.erase(std::find(second.begin(), second.end(), "NEW.TXT"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(NamesByHost()["report final.txt"], "REPORT~2.TXT");
}

TEST(DosNameRules, DosNamesFindTheirHostFiles) {
  ScriptedRun run;
  run.WriteFile("meeting notes.txt", "notes");
  run.WriteFile("readme.txt", "read me");
  run.WriteFile("My Documents/letter to bob.txt", "dear bob");
  struct Case {
    std::string dosPath;
    std::string content;
  };
  // Lookup ignores case and takes either the alias or the long host name for each part of a path.
  // Relative paths start in the run's own directory, which is C:\WORK_F~2 in DOS terms.
  const Case cases[] = {
      {"MEETIN~1.TXT", "notes"},
      {"meetin~1.txt", "notes"},
      {"Meeting Notes.TXT", "notes"},
      {"README.TXT", "read me"},
      {"C:\\WORK_F~2\\readme.txt", "read me"},
      {"MY_DOC~1\\LETTER~1.TXT", "dear bob"},
      {"my documents\\letter to bob.txt", "dear bob"},
  };
  for (const Case& c : cases) {
    uint16_t handle = 0;
    ASSERT_EQ(platform::DosOpen(c.dosPath, platform::OpenMode::kRead, handle), 0) << c.dosPath;
    char buffer[32];
    uint32_t done = 0;
    EXPECT_EQ(platform::DosRead(handle, buffer, sizeof buffer, done), 0);
    EXPECT_EQ(std::string(buffer, done), c.content) << c.dosPath;
    platform::DosClose(handle);
  }
  EXPECT_EQ(platform::DosPathOf((run.root() / "My Documents" / "letter to bob.txt").string()),
            "C:\\WORK_F~2\\MY_DOC~1\\LETTER~1.TXT");
}

TEST(DosNameRules, HostNamesOfDosPathsAreShownInCp437) {
  ScriptedRun run;
  run.WriteFile("My Documents/Caf\u00e9 \u65e5 notes.txt", "x");
  run.WriteFile("README.TXT", "x");
  // Alias and host name show the same letters differently: e acute is upper-cased to 0x90 in the
  // alias but stays 0x82 in the host name, and a character without a CP437 code is '_' in one and
  // '?' in the other. The root, ".." and a path that names nothing give an empty string.
  const std::pair<std::string, std::string> cases[] = {
      {"MY_DOC~1", "My Documents"},
      {"my_doc~1\\CAF\x90__~1.TXT", "Caf\x82 ? notes.txt"},
      {"README.TXT", "README.TXT"},
      {"NOTHING.TXT", ""},
      {"..", ""},
      {"C:\\", ""},
  };
  for (const auto& [dosPath, host] : cases) EXPECT_EQ(platform::HostNameOf(dosPath), host) << dosPath;
}

TEST(DosNameRules, LatinOneNamesMatchTheirExtensionAndShowTheirBytes) {
  ScriptedRun run;
  run.WriteFile("caf\xE9.txt", "x");
  run.WriteFile("r\xE9sum\xE9.doc", "x");
  // In UTF-8 0xE9 opens a three-byte sequence. Were the next two bytes taken with it, the dot
  // would be lost and *.TXT would not match.
  EXPECT_EQ(SearchNames("*.TXT", 0), std::vector<std::string>{"CAF\xE9~1.TXT"});
  EXPECT_EQ(SearchNames("*.DOC", 0), std::vector<std::string>{"R\xE9SUM\xE9~1.DOC"});
  EXPECT_EQ(platform::HostNameOf("CAF\xE9~1.TXT"), "caf\xE9.txt");
  EXPECT_EQ(OpenedContent("R\xE9SUM\xE9~1.DOC"), "x");
}

TEST(DosNameRules, Utf8IsValidOnlyInItsShortestWellFormedSequences) {
  // C0 AF is an overlong '/', ED A0 80 the surrogate U+D800, F4 90 80 80 lies just past U+10FFFF,
  // and 80 is a continuation byte with no lead.
  const std::pair<std::string, bool> cases[] = {
      {"plain", true}, {"caf\xc3\xa9", true}, {"\xe2\x94\x80", true},  {"\xf0\x9f\x98\x80", true},  {"caf\xe9", false},
      {"\xc3", false}, {"\xc0\xaf", false},   {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}, {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(platform::IsValidUtf8(bytes), valid) << bytes;
}

TEST(DosNameRules, NamesThatNameNothingAreCreatedUpperCase) {
  ScriptedRun run;
  run.WriteFile("my dir/keep.txt", "");
  uint16_t handle = 0;
  ASSERT_EQ(platform::DosCreate("newfile.txt", 0, handle), 0);
  platform::DosClose(handle);
  // Only the last part is new: the alias leads to the existing "my dir", whose host name stays as
  // it is, and just Made.Txt is upper-cased.
  ASSERT_EQ(platform::DosCreate("MY_DIR~1\\Made.Txt", 0, handle), 0);
  platform::DosClose(handle);
  ASSERT_EQ(platform::MakeDir("c:\\work folder two\\sub"), 0);
  EXPECT_TRUE(run.Exists("NEWFILE.TXT"));
  EXPECT_TRUE(run.Exists("my dir/MADE.TXT"));
  EXPECT_TRUE(std::filesystem::is_directory(run.root() / "SUB"));
}

}  // namespace
}  // namespace zent::testing
