// Which host file a DOS name reaches: the one name rule of every service,
// aliases that stay with their files for the whole run, directories held by
// their host identity, and host entries that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::doserr;

// The host names a find-first of the name returns, sorted, joined by ",".
std::string FoundHostNames(const std::string& name) {
  std::vector<std::string> names;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst(name, platform::dosattr::kArchive, rec); code == 0;
       code = platform::FindNext(rec))
    names.push_back(rec.hostName);
  std::sort(names.begin(), names.end());
  std::string found;
  for (const std::string& host : names) found += (found.empty() ? "" : ",") + host;
  return found;
}

class DosIdentityTest : public ::testing::Test {
 protected:
  DosIdentityTest() {
    for (const char* name : {"long name one.txt", "long name two.txt", "page.html", "readme.txt", "README.TXT",
                             "Case.txt", "case.txt", "Makefile"})
      run.WriteFile(name, name);
  }
  ScriptedRun run;
};

TEST_F(DosIdentityTest, EveryServiceResolvesANameByTheOneRule) {
  struct Case {
    const char* typed;
    const char* reaches;  // host name, or "error N"
  } cases[] = {
      {"LONG_N~1.TXT", "long name one.txt"},       // the alias
      {"long_n~2.txt", "long name two.txt"},       // the alias in any case
      {"long name one.txt", "long name one.txt"},  // the exact host name
      {"LONG NAME TWO.TXT", "long name two.txt"},  // the single host name equal ignoring case
      {"PAGE.HTML", "page.html"},
      {"README.TXT", "README.TXT"},  // exact host name before the case-insensitive one
      {"readme.txt", "readme.txt"},
      {"README~2.TXT", "readme.txt"},  // both aliased, numbered in sorted order
      {"case.txt", "case.txt"},
      {"CASE.TXT", "error 5"},  // Case.txt and case.txt: nothing guesses
      {"MAKEFILE", "Makefile"},
      {"..\\WORK_F~2\\PAGE.HTML", "page.html"},
      {"C:\\Work Folder Two\\README~1.TXT", "README.TXT"},
      {"..\\work folder two\\page.html", "page.html"},
      {"NOWHERE.TXT", "error 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenedContent(c.typed), c.reaches) << c.typed;
    // Find-first of the name answers what open reaches.
    std::string expected = std::string(c.reaches) == "error 5" ? "Case.txt,case.txt" : c.reaches;
    if (std::string(c.reaches) == "error 2") expected.clear();
    EXPECT_EQ(FoundHostNames(c.typed), expected) << c.typed;
    uint8_t attr = 0;
    EXPECT_EQ(platform::GetFileAttr(c.typed, attr) == 0, std::string(c.reaches).rfind("error", 0) != 0) << c.typed;
  }
}

TEST_F(DosIdentityTest, AnAmbiguousNameIsNeverWrittenDeletedOrRenamed) {
  uint16_t handle = 0;
  EXPECT_EQ(platform::DosCreate("CASE.TXT", 0, handle), kAccessDenied);
  EXPECT_EQ(platform::DosOpen("CASE.TXT", platform::OpenMode::kWrite, handle), kAccessDenied);
  EXPECT_EQ(platform::DosDelete("CASE.TXT"), kAccessDenied);
  EXPECT_EQ(platform::DosRename("CASE.TXT", "OTHER.TXT"), kAccessDenied);
  EXPECT_EQ(platform::DosRename("PAGE.HTML", "CASE.TXT"), kAccessDenied);
  EXPECT_EQ(platform::SetFileAttr("CASE.TXT", platform::dosattr::kReadOnly), kAccessDenied);
  EXPECT_EQ(platform::MakeDir("CASE.TXT"), kAccessDenied);
  fs::create_directories(run.root() / "Sub");
  fs::create_directories(run.root() / "sub");
  EXPECT_EQ(platform::RemoveDir("SUB"), kAccessDenied);
  EXPECT_EQ(platform::ChangeDir("SUB"), kPathNotFound);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2");
  EXPECT_TRUE(fs::is_directory(run.root() / "Sub"));
  EXPECT_TRUE(fs::is_directory(run.root() / "sub"));
  EXPECT_EQ(run.ReadFile("Case.txt"), "Case.txt");
  EXPECT_EQ(run.ReadFile("case.txt"), "case.txt");
  EXPECT_TRUE(run.Exists("page.html"));
  EXPECT_FALSE(run.Exists("OTHER.TXT"));
  EXPECT_FALSE(run.Exists("CASE.TXT"));
}

TEST_F(DosIdentityTest, AliasesStayWithTheirFilesWhileNamesComeAndGo) {
  ASSERT_EQ(SortedSearchNames("LONG*.*", 0), (std::vector<std::string>{"LONG_N~1.TXT", "LONG_N~2.TXT"}));
  // A name sorting first arrives: the others keep their numbers.
  run.WriteFile("long name a.txt", "a");
  EXPECT_EQ(OpenedContent("LONG_N~1.TXT"), "long name one.txt");
  EXPECT_EQ(OpenedContent("LONG_N~3.TXT"), "a");
  // Deleting one never hands its alias on, neither to the others nor to a newcomer.
  ASSERT_EQ(platform::DosDelete("LONG_N~1.TXT"), 0);
  EXPECT_EQ(OpenedContent("LONG_N~2.TXT"), "long name two.txt");
  run.WriteFile("long name b.txt", "b");
  EXPECT_EQ(OpenedContent("LONG_N~1.TXT"), "error 2");
  EXPECT_EQ(OpenedContent("LONG_N~4.TXT"), "b");
  // A name shown as it is stays with its file when a colliding name arrives.
  run.WriteFile("notes.txt", "lower");
  ASSERT_EQ(OpenedContent("NOTES.TXT"), "lower");
  run.WriteFile("NOTES.TXT", "upper");
  EXPECT_EQ(OpenedContent("NOTES.TXT"), "lower");
  EXPECT_EQ(OpenedContent("NOTES~1.TXT"), "upper");
  // A renamed file keeps no old name; its new name is its own.
  ASSERT_EQ(platform::DosRename("LONG_N~2.TXT", "TWO.TXT"), 0);
  EXPECT_EQ(OpenedContent("TWO.TXT"), "long name two.txt");
  EXPECT_EQ(OpenedContent("LONG_N~2.TXT"), "error 2");
}

TEST_F(DosIdentityTest, ANameShownAsItIsNeverPassesToTheNextHolderOfItsForm) {
  run.WriteFile("notes.txt", "first");
  ASSERT_EQ(SortedSearchNames("NOTES*.*", 0), (std::vector<std::string>{"NOTES.TXT"}));
  // The file goes and another whose upper-case form is the same name arrives:
  // NOTES.TXT was given to the first file in this run, so the newcomer gets an alias.
  ASSERT_TRUE(fs::remove(run.root() / "notes.txt"));
  run.WriteFile("Notes.txt", "second");
  EXPECT_EQ(SortedSearchNames("NOTES*.*", 0), (std::vector<std::string>{"NOTES~1.TXT"}));
  // And the first comes back under its old name, the newcomer keeping its alias.
  run.WriteFile("notes.txt", "first again");
  EXPECT_EQ(SortedSearchNames("NOTES*.*", 0), (std::vector<std::string>{"NOTES.TXT", "NOTES~1.TXT"}));
  EXPECT_EQ(OpenedContent("NOTES.TXT"), "first again");
  EXPECT_EQ(OpenedContent("NOTES~1.TXT"), "second");
}

TEST(DosKeptDirectories, NeighboursNeverMoveTheCurrentOrAKeptDirectory) {
  ScriptedRun run;
  run.WriteFile("longdirname_b/OWN.TXT", "own");
  run.WriteFile("longdirname_c/OTHER.TXT", "other");
  ASSERT_EQ(platform::ChangeDir("LONGDI~1"), 0);
  ASSERT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\LONGDI~1");
  platform::KeptDir start = platform::KeepCurrentDir();
  // A sibling sorting first is created and one is removed.
  fs::create_directories(run.root() / "longdirname_a");
  fs::remove_all(run.root() / "longdirname_c");
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\LONGDI~1");
  EXPECT_EQ(SearchNames("*.TXT", 0), (std::vector<std::string>{"OWN.TXT"}));
  EXPECT_EQ(platform::ChangeDir("..\\LONGDI~3"), 0);
  EXPECT_EQ(SearchNames("*.*", platform::dosattr::kDirectory), (std::vector<std::string>{".", ".."}));
  // The working directory's own parent takes a new name's alias too.
  fs::create_directories(run.DrivePath('C') / "Work Folder Three");
  ASSERT_EQ(platform::ChangeToKept(start), 0);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK_F~2\\LONGDI~1");
  EXPECT_EQ(SearchNames("*.TXT", 0), (std::vector<std::string>{"OWN.TXT"}));
  std::string full;
  ASSERT_EQ(platform::FullPath("own.txt", full), 0);
  EXPECT_EQ(full, "C:\\WORK_F~2\\LONGDI~1\\OWN.TXT");
  // A kept directory that went away cannot be entered again.
  ASSERT_EQ(platform::ChangeDir("C:\\"), 0);
  fs::remove_all(run.root() / "longdirname_b");
  EXPECT_EQ(platform::ChangeToKept(start), kPathNotFound);
}

TEST(DosEntries, AFifoIsNeitherListedNorOpened) {
  ScriptedRun run;
  run.WriteFile("plain.txt", "");
  ASSERT_EQ(mkfifo((run.root() / "PIPE").c_str(), 0666), 0);
  ASSERT_EQ(mkfifo((run.root() / "long pipe").c_str(), 0666), 0);
  constexpr uint8_t kEverything =
      platform::dosattr::kDirectory | platform::dosattr::kHidden | platform::dosattr::kSystem;
  EXPECT_EQ(SortedSearchNames("*.*", kEverything), (std::vector<std::string>{".", "..", "PLAIN.TXT"}));
  uint16_t handle = 0;
  EXPECT_EQ(platform::DosOpen("PIPE", platform::OpenMode::kRead, handle), kFileNotFound);
  EXPECT_EQ(platform::DosOpen("long pipe", platform::OpenMode::kWrite, handle), kFileNotFound);
  EXPECT_EQ(platform::DosCreate("PIPE", 0, handle), kAccessDenied);
  EXPECT_EQ(platform::DosDelete("PIPE"), kFileNotFound);
  EXPECT_EQ(FoundHostNames("PIPE"), "");
  EXPECT_TRUE(fs::is_fifo(run.root() / "PIPE"));
}

TEST(DosRenameNames, ANewNameThatIsNoDosNameIsRefused) {
  ScriptedRun run;
  run.WriteFile("A.TXT", "a");
  for (const char* name : {"ABCDEFGHIJKL", "A B.TXT", "X.ABCD", "A+B.TXT", "SUB\\LONG NAME.TXT", ""})
    EXPECT_EQ(platform::DosRename("A.TXT", name), kAccessDenied) << name;
  EXPECT_EQ(run.ReadFile("A.TXT"), "a");
  EXPECT_EQ(platform::DosRename("A.TXT", "b.txt"), 0);
  EXPECT_EQ(run.ReadFile("B.TXT"), "a");
}

}  // namespace
}  // namespace zent::testing
