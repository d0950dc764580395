// Find first / find next: the search-attribute rule, "." and "..", what a
// search returns about an entry, and directories that change under it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "dos_test_support.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using platform::doserr::kNoMoreFiles;
using platform::doserr::kPathNotFound;

// The attribute is stored as hex text without a terminating zero: "0x22" is hidden (0x02) plus
// archive (0x20). A failing ASSERT leaves only this helper; the calling test is marked as failed
// but goes on.
void SetDosAttrib(const fs::path& path, const char* value) {
  ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", value, std::strlen(value), 0), 0) << path;
}

// Puts a directory's modification time at one fixed moment long past, as
// for a directory that has not changed for a while (its listing may then be
// cached); putting it back after a change hides the change from that time.
void AgeDirectory(const fs::path& path) {
  // These are the access and the modification time. utimes cannot set the change time, which the
  // system moves to the present instead, and that is what still gives a hidden change away.
  timeval times[2] = {{978307200, 0}, {978307200, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

// The entries cover the ways an attribute comes about: from the host's permissions, from the
// stored attribute, from a leading dot and from being a directory. The run is the drive's root, so
// no "." or ".." joins the expected lists.
class DosSearchAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.WriteFile("plain.txt", "p");
    run_.WriteFile("ro.txt", "r");
    fs::permissions(run_.root() / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    run_.WriteFile("hid.txt", "h");
    SetDosAttrib(run_.root() / "hid.txt", "0x22");
    run_.WriteFile("sys.txt", "s");
    SetDosAttrib(run_.root() / "sys.txt", "0x4");
    run_.WriteFile("noarch.txt", "n");
    // A stored 0 counts too: without it the file would have the archive bit, as plain.txt does.
    SetDosAttrib(run_.root() / "noarch.txt", "0x0");
    run_.WriteFile(".dot", "d");
    fs::create_directory(run_.root() / "sub");
    fs::create_directory(run_.root() / "hiddir");
    SetDosAttrib(run_.root() / "hiddir", "0x12");
  }
  ScriptedRun run_{InDriveRoot()};
};

TEST_F(DosSearchAttributes, EntriesComeBackByTheSearchAttribute) {
  struct Case {
    uint8_t attr;
    std::vector<std::string> names;
  };
  const std::vector<std::string> plain = {"NOARCH.TXT", "PLAIN.TXT", "RO.TXT"};
  // An entry comes back when its hidden, system and directory bits are all in the search
  // attribute. HIDDIR is 0x12, so 0x02 or 0x10 alone misses it. The read-only and archive bits
  // filter nothing. The volume label bit 0x08 finds nothing unless the directory bit is there too,
  // which is why 0x18 gives the same as 0x10.
  const Case cases[] = {
      {0x00, plain},
      {0x01, plain},
      {0x20, plain},
      {0x21, plain},
      {0x02, {"DOT~1", "HID.TXT", "NOARCH.TXT", "PLAIN.TXT", "RO.TXT"}},
      {0x04, {"NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SYS.TXT"}},
      {0x10, {"NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SUB"}},
      {0x18, {"NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SUB"}},
      {0x12, {"DOT~1", "HID.TXT", "HIDDIR", "NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SUB"}},
      {0x16, {"DOT~1", "HID.TXT", "HIDDIR", "NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SUB", "SYS.TXT"}},
      {0x3F, {"DOT~1", "HID.TXT", "HIDDIR", "NOARCH.TXT", "PLAIN.TXT", "RO.TXT", "SUB", "SYS.TXT"}},
      {0x08, {}},
      {0x09, {}},
      {0x28, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortedSearchNames("*.*", c.attr), c.names) << "attr " << int(c.attr);
}

TEST_F(DosSearchAttributes, FoundEntriesCarryTheirAttributes) {
  std::map<std::string, uint8_t> attrs;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst("*.*", 0x16, rec); code == 0; code = platform::FindNext(rec))
    attrs[rec.name] = rec.attr;
  // ro.txt has no owner write bit, which adds 0x01 to the archive bit.
  std::map<std::string, uint8_t> expected = {{"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21},  {"HID.TXT", 0x22},
                                             {"SYS.TXT", 0x04},   {"NOARCH.TXT", 0}, {"DOT~1", 0x22},
                                             {"SUB", 0x10},       {"HIDDIR", 0x12}};
  EXPECT_EQ(attrs, expected);
}

TEST(DosSearch, DotEntriesAppearOutsideTheRootOnly) {
  ScriptedRun run(InDriveRoot());
  run.WriteFile("sub/a.txt", "");
  EXPECT_EQ(SearchNames("*.*", 0x10), (std::vector<std::string>{"SUB"}));
  std::vector<std::string> inSub = SearchNames("SUB\\*.*", 0x10);
  // Stops the test on any other count, since the next lines index three elements.
  ASSERT_EQ(inSub.size(), 3u);
  EXPECT_EQ(inSub[0], ".");
  EXPECT_EQ(inSub[1], "..");
  EXPECT_EQ(inSub[2], "A.TXT");
  // Without the directory bit neither shows.
  EXPECT_EQ(SearchNames("SUB\\*.*", 0), (std::vector<std::string>{"A.TXT"}));
}

TEST(DosSearch, AFoundEntryShowsSizeDateAndTime) {
  ScriptedRun run;
  run.WriteFile("data.bin", std::string(1234, 'x'));
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 12 October 1993. The -1 in tm_isdst
  // lets mktime work out daylight saving time, so that the local hour stays 14.
  when.tm_year = 93;
  when.tm_mon = 9;
  when.tm_mday = 12;
  when.tm_hour = 14;
  when.tm_min = 5;
  when.tm_sec = 31;
  when.tm_isdst = -1;
  timeval times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
  ASSERT_EQ(utimes((run.root() / "data.bin").c_str(), times), 0);
  platform::SearchRec rec;
  ASSERT_EQ(platform::FindFirst("DATA.BIN", 0, rec), 0);
  EXPECT_EQ(rec.name, "DATA.BIN");
  EXPECT_EQ(rec.size, 1234u);
  // DOS counts years from 1980, so 1993 is stored as 13; months start at 1.
  EXPECT_EQ(rec.date, (13 << 9) | (10 << 5) | 12);
  // Seconds are stored halved, so 31 becomes 15.
  EXPECT_EQ(rec.time, (14 << 11) | (5 << 5) | 15);
  EXPECT_EQ(platform::FindNext(rec), kNoMoreFiles);
}

TEST(DosSearch, FailuresAndDevices) {
  ScriptedRun run;
  run.WriteFile("nul", "");
  platform::SearchRec rec;
  EXPECT_EQ(platform::FindFirst("*.XYZ", 0, rec), kNoMoreFiles);
  EXPECT_EQ(platform::FindFirst("NOWHERE\\*.*", 0, rec), kPathNotFound);
  // For a search an unknown drive is a missing path, not kInvalidDrive as in FullPath.
  EXPECT_EQ(platform::FindFirst("Q:\\*.*", 0, rec), kPathNotFound);
  // Devices are never listed; a host file of such a name has an alias.
  for (const char* device : {"NUL", "LPT1", "PRN", "CON"})
    EXPECT_EQ(platform::FindFirst(device, 0, rec), kNoMoreFiles) << device;
  EXPECT_EQ(SearchNames("*.*", 0), (std::vector<std::string>{"NUL~1"}));
}

TEST(DosSearch, ACopiedSearchGoesOnByItself) {
  ScriptedRun run;
  for (const char* name : {"a", "b", "c"}) run.WriteFile(name, "");
  platform::SearchRec first;
  ASSERT_EQ(platform::FindFirst("*", 0, first), 0);
  platform::SearchRec copy = first;
  // The search in first is run to its end before copy moves. Were the position shared, copy would
  // find nothing more and hold one name instead of three.
  std::vector<std::string> fromFirst{first.name}, fromCopy{copy.name};
  while (platform::FindNext(first) == 0) fromFirst.push_back(first.name);
  while (platform::FindNext(copy) == 0) fromCopy.push_back(copy.name);
  EXPECT_EQ(fromFirst.size(), 3u);
  EXPECT_EQ(fromCopy, fromFirst);
}

TEST(DosSearch, AChangedDirectoryIsNeverListedStale) {
  ScriptedRun run;
  run.WriteFile("one.txt", "");
  run.WriteFile("two.txt", "");
  // Listings are cached as soon as the directory's times are in the past;
  // every change must still show.
  platform::Dos().listings.SetTrustMargin(0);
  AgeDirectory(run.root());
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"ONE.TXT", "TWO.TXT"}));
  run.WriteFile("three.txt", "");
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"ONE.TXT", "THREE.TXT", "TWO.TXT"}));
  AgeDirectory(run.root());
  // This listing is taken with the directory's time aged, so its three names can be cached and the
  // rename below has an outdated answer to compete with.
  EXPECT_EQ(SortedSearchNames("*.*", 0).size(), 3u);
  fs::rename(run.root() / "one.txt", run.root() / "uno.txt");
  // A change whose modification time was put back still changes the change time.
  AgeDirectory(run.root());
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"THREE.TXT", "TWO.TXT", "UNO.TXT"}));
  fs::remove(run.root() / "two.txt");
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"THREE.TXT", "UNO.TXT"}));
  // A name shown as-is stays with its file when a colliding name arrives;
  // the newcomer gets an alias.
  run.WriteFile("THREE.TXT", "");
  // Had both files been there at the first listing, both would have aliases, like DATA~1 and
  // DATA~2; here the earlier listings decide who keeps the plain name.
  EXPECT_EQ(SortedSearchNames("*.*", 0), (std::vector<std::string>{"THREE.TXT", "THREE~1.TXT", "UNO.TXT"}));
}

TEST(DosSearch, AnEntryRemovedDuringASearchIsNotReturned) {
  ScriptedRun run;
  for (const char* name : {"a", "b", "c", "d"}) run.WriteFile(name, "");
  platform::SearchRec rec;
  ASSERT_EQ(platform::FindFirst("*", 0, rec), 0);
  std::vector<std::string> seen{rec.name};
  // Whichever entry came first stays; the other three are removed with the search already under
  // way. FindNext has to pass over their names, which leaves one in seen.
  for (const char* name : {"a", "b", "c", "d"})
    if (seen[0] != std::string(1, static_cast<char>(std::toupper(name[0])))) fs::remove(run.root() / name);
  while (platform::FindNext(rec) == 0) seen.push_back(rec.name);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace zent::testing
