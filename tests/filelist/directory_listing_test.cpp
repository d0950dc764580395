/*
 * Checks which entries a mask with option words selects, how they are sorted and how their lines
 * are formatted. Most tests write real files under the root of a ScriptedRun, call BuildEntryList
 * with a spec and read the outcome through functions such as ListedNames, EntryLine and
 * StartIndex. The list is shared state, not an object: a new build replaces it, so results must be
 * read before the next one. Entries are numbered from 1. The formatting and spec parsing functions
 * are also tested directly, with values and no files.
 */
#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "filelist/entry_format.h"
#include "list_test_support.h"

namespace zent::filelist::testing {
namespace {

// WORK in the run's directory with a plain, a read-only, a hidden and a
// system file and the subdirectory DOCS; the run stands in WORK, so the
// parent shows as [..].
class AttributeListing : public ::testing::Test {
 protected:
  // The attributes are set by paths that start with WORK, so the change into WORK has to come
  // last. The read-only file gets its attribute from the host's permission bits: mode 0444 has no
  // write bit.
  void SetUp() override {
    WriteFiles(run, {"WORK/PLAIN.TXT", "WORK/RDONLY.TXT", "WORK/HIDDEN.TXT", "WORK/SYSTEM.TXT", "WORK/DOCS/IN.TXT"});
    ASSERT_EQ(platform::SetFileAttr("WORK\\HIDDEN.TXT", platform::dosattr::kHidden), 0);
    ASSERT_EQ(platform::SetFileAttr("WORK\\SYSTEM.TXT", platform::dosattr::kSystem), 0);
    chmod((run.root() / "WORK/RDONLY.TXT").c_str(), 0444);
    ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  }
  ScriptedRun run;
};

struct AttributeCase {
  const char* spec;
  std::vector<std::string> names;
};

TEST_F(AttributeListing, AttributeWordsSelectTheEntries) {
  // Without attribute words just the plain file is listed. An attribute word leaves plain files
  // out unless NORMAL is there too, and several words add up. ADDDIRECTORIES brings in directories
  // that the mask does not match; together with DIRECTORY it lists them twice.
  const std::vector<AttributeCase> cases = {
      {"*.*", {"PLAIN.TXT"}},
      {"*.* READONLY", {"RDONLY.TXT"}},
      {"*.* READONLY NORMAL", {"PLAIN.TXT", "RDONLY.TXT"}},
      {"*.* HIDDEN", {"HIDDEN.TXT"}},
      {"*.* SYSTEM", {"SYSTEM.TXT"}},
      {"*.* HIDDEN SYSTEM", {"HIDDEN.TXT", "SYSTEM.TXT"}},
      {"*.* DIRECTORY", {"[..]", "[DOCS]"}},
      {"*.* ANYFILE", {"[..]", "[DOCS]", "HIDDEN.TXT", "RDONLY.TXT", "SYSTEM.TXT"}},
      {"*.* ANYFILE NORMAL", {"[..]", "[DOCS]", "HIDDEN.TXT", "PLAIN.TXT", "RDONLY.TXT", "SYSTEM.TXT"}},
      // ANYFILE wins over the other attribute words.
      {"*.* READONLY ANYFILE", {"[..]", "[DOCS]", "HIDDEN.TXT", "RDONLY.TXT", "SYSTEM.TXT"}},
      {"P*.TXT ADDDIRECTORIES", {"[..]", "[DOCS]", "PLAIN.TXT"}},
      {"*.* DIRECTORY ADDDIRECTORIES", {"[..]", "[..]", "[DOCS]", "[DOCS]"}},
      {"*.xyz", {}},
      {"*.* readonly normal", {"PLAIN.TXT", "RDONLY.TXT"}},
  };
  for (const AttributeCase& c : cases) {
    BuildEntryList(c.spec, ListKind::kTag);
    EXPECT_EQ(ListedNames(), c.names) << c.spec;
    EXPECT_EQ(EntryCount(), static_cast<int>(c.names.size())) << c.spec;
  }
}

TEST_F(AttributeListing, RootHasNoParentEntry) {
  // SetUp left the run in WORK, where DIRECTORY does show [..]; the drive root has no parent to
  // show.
  ASSERT_EQ(platform::ChangeDir("C:\\"), 0);
  BuildEntryList("*.* DIRECTORY", ListKind::kPick);
  // The run's directory and its sibling, by their aliases.
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"[WORK_F~1]", "[WORK_F~2]"}));
}

TEST(DirectoryListing, ListSpecIsTrimmedCutAndUpperCased) {
  ScriptedRun run;
  // Covers outer blanks, lower case and blanks between "seed=" and its value. None of these words
  // selects by attribute, so attrMask stays 0.
  ListSettings s = ParseListSpec("  *.txt noextension size&date adddirectories seed=  readme.txt normal  ");
  EXPECT_EQ(s.mask, "*.TXT");
  EXPECT_TRUE(s.noExtension && s.showSizeDate && s.addDirectories && s.normalFiles);
  EXPECT_EQ(s.seed, "README.TXT");
  EXPECT_EQ(s.savedExtension, ".TXT");
  EXPECT_EQ(s.attrMask, 0);
  // Beyond 79 characters nothing is read: the option word there is lost.
  ListSettings cut = ParseListSpec("*.* " + std::string(75, 'X') + " HIDDEN");
  // The mask and its blank take 4 characters, the X's 75 and the next blank 1, so HIDDEN would
  // start at character 81.
  EXPECT_EQ(cut.attrMask, 0);
  // Without a blank the whole text is the mask, and options are off.
  ListSettings bare = ParseListSpec("README.TXTHIDDEN");
  EXPECT_EQ(bare.mask, "README.TXTHIDDEN");
  EXPECT_EQ(bare.attrMask, 0);
}

TEST(DirectoryListing, NoExtensionHidesFileExtensionsOnly) {
  ScriptedRun run(InDriveRoot());
  WriteFiles(run, {"README.TXT", "NOTES.TXT", "OLD.DIR/X.TXT"});
  BuildEntryList("*.txt noextension adddirectories", ListKind::kPick);
  // The list itself keeps the extensions; they are dropped when a line or the current name is
  // made.
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"[OLD.DIR]", "NOTES.TXT", "README.TXT"}));
  // The pick window's inner width is 19: a blank, the name, blanks to 19, a blank.
  EXPECT_EQ(EntryLine(1).str(), " [OLD.DIR]" + std::string(10, ' ') + " ");
  EXPECT_EQ(EntryLine(3).str(), " README" + std::string(13, ' ') + " ");
  // The name is that of entry 3, the line asked for last, so this check depends on the call before
  // it.
  EXPECT_EQ(CurrentName(), "README");
}

TEST(DirectoryListing, SeedNamesTheStartEntry) {
  ScriptedRun run;
  WriteFiles(run, {"A.TXT", "README.TXT", "Z.TXT", "DOCS/X"});
  BuildEntryList("*.* seed=readme.txt", ListKind::kPick);
  // The seed matches although it was written in lower case. A seed that is not in the list falls
  // back to entry 1.
  EXPECT_EQ(StartIndex(), 2);
  BuildEntryList("*.* SEED=NOTHING.TXT", ListKind::kPick);
  EXPECT_EQ(StartIndex(), 1);
  // A directory carries its marker and cannot be a seed.
  BuildEntryList("*.* ANYFILE NORMAL SEED=[DOCS]", ListKind::kPick);
  // A match would give 2, as [..] stands first and [DOCS] after it.
  EXPECT_EQ(StartIndex(), 1);
}

TEST(DirectoryListing, SortIsByteOrderWithDirectoriesFirst) {
  ScriptedRun run(InDriveRoot());
  WriteFiles(run, {"AB.TXT", "A1.TXT", "A.TXT", "A-B.TXT", "ABC", "AB", "!.TXT", "ZDIR/X", "_DIR/X"});
  BuildEntryList("*.* NORMAL ADDDIRECTORIES", ListKind::kTag);
  // The order follows the character codes: '!' (0x21), '-' (0x2D), '.' (0x2E), '1' (0x31), then
  // letters, with '_' (0x5F) after 'Z'. A name that is the start of another comes first, so AB
  // precedes AB.TXT.
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"[ZDIR]", "[_DIR]", "!.TXT", "A-B.TXT", "A.TXT", "A1.TXT", "AB",
                                                     "AB.TXT", "ABC"}));
}

TEST(DirectoryListing, FullLengthNamesSortByTheirLastCharacters) {
  ScriptedRun run(InDriveRoot());
  WriteFiles(run, {"LONGNAME.TXB", "LONGNAME.TXA", "LONGNAME.TX", "LONGNAMF", "LONGNAME", "LONGNAME.T~A",
                   "LONGNAME.DIR/X", "LONGNAME.DIQ/X"});
  // Names of the full twelve characters must be compared to the end: DIQ and DIR differ only in
  // the last one. T~A follows TXB because '~' (0x7E) is above 'X'.
  BuildEntryList("*.* NORMAL ADDDIRECTORIES", ListKind::kTag);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"[LONGNAME.DIQ]", "[LONGNAME.DIR]", "LONGNAME", "LONGNAME.TX",
                                                     "LONGNAME.TXA", "LONGNAME.TXB", "LONGNAME.T~A", "LONGNAMF"}));
}

TEST(EntryFormat, SizeIsRightAlignedAndTwoDigitFieldsZeroFilled) {
  EXPECT_EQ(FormatSize(1234, 9), "     1234");
  EXPECT_EQ(FormatSize(0, 9), "        0");
  // Width 2 is filled with zeros for date and time fields, width 9 with blanks. The width is a
  // minimum: longer numbers are not cut.
  EXPECT_EQ(FormatSize(5, 2), "05");
  EXPECT_EQ(FormatSize(12, 2), "12");
  EXPECT_EQ(FormatSize(999999999, 9), "999999999");
  EXPECT_EQ(FormatSize(1234567890, 9), "1234567890");
  // Sizes up to 4 GiB - 1 stay positive.
  EXPECT_EQ(FormatSize(4294967295LL, 9), "4294967295");
}

// The DOS date word: years since 1980 from bit 9, month from bit 5, day in the low five bits.
// 1993-10-12 gives 13 << 9 | 10 << 5 | 12 = 0x1B4C.
uint16_t PackDate(int year, int month, int day) { return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day); }
// Hours from bit 11 and minutes from bit 5; the seconds bits stay 0. 14:05 gives 0x70A0.
uint16_t PackTime(int hour, int minute) { return static_cast<uint16_t>(hour << 11 | minute << 5); }

TEST(EntryFormat, StampShowsTwoDigitYearAndTwelveHourClock) {
  struct Case {
    int year, month, day, hour, minute;
    const char* text;
  };
  // The hour after midnight shows as 00, not 12, while the hour after noon keeps 12; from 13 on,
  // 12 is taken off.
  const std::vector<Case> cases = {
      {1993, 10, 12, 14, 5, "10-12-93 02:05p"},  {2000, 1, 5, 9, 0, "01-05-00 09:00a"},
      {2005, 12, 31, 12, 30, "12-31-05 12:30p"}, {1999, 6, 1, 0, 15, "06-01-99 00:15a"},
      {2024, 2, 29, 23, 59, "02-29-24 11:59p"},  {2010, 7, 4, 11, 59, "07-04-10 11:59a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatStamp(PackDate(c.year, c.month, c.day), PackTime(c.hour, c.minute)), c.text) << c.text;
}

// Sets a host file's modification time to a local date and time.
void SetLocalTime(const std::filesystem::path& path, int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // -1 lets mktime find out whether daylight saving time applies on that date, so the local hour
  // comes out as given.
  tm.tm_isdst = -1;
  timeval times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
  utimes(path.c_str(), times);
}

TEST(DirectoryListing, SizeAndDateLines) {
  ScriptedRun run;
  run.WriteFile("MILL.TXT", std::string(1234, 'x'));
  run.WriteFile("NOON.TXT", "");
  run.WriteFile("HUGE.DAT", "");
  std::filesystem::resize_file(run.root() / "HUGE.DAT", 1234567890);  // sparse
  // The times are set last because writing or resizing a file stamps it anew.
  SetLocalTime(run.root() / "MILL.TXT", 2000, 3, 4, 0, 15);
  SetLocalTime(run.root() / "NOON.TXT", 1993, 10, 12, 12, 30);
  SetLocalTime(run.root() / "HUGE.DAT", 1993, 10, 12, 14, 5);
  BuildEntryList("*.* SIZE&DATE", ListKind::kTag);
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"HUGE.DAT", "MILL.TXT", "NOON.TXT"}));
  EXPECT_EQ(EntryInfo(2), "     1234 03-04-00 00:15a");
  EXPECT_EQ(EntryInfo(3), "        0 10-12-93 12:30p");
  // A size beyond 999,999,999 widens its field and shifts the date.
  EXPECT_EQ(EntryInfo(1), "1234567890 10-12-93 02:05p");
  // The line: the name padded to 15 columns, then the info.
  std::string line = EntryLine(2).str();
  // 41 columns: a leading blank, 15 for the name and 25 for the info (size 9, date 8, time 6 and
  // two blanks).
  EXPECT_EQ(line.substr(0, 41), " MILL.TXT            1234 03-04-00 00:15a");
  EXPECT_EQ(CurrentName(), "MILL.TXT    ");
}

TEST(DirectoryListing, ShortHeapIsFatalWithTheListsPlace) {
  RunOptions options;
  // 32 KiB for 1500 entries leaves under 22 bytes apiece, too few for the list.
  options.heapBytes = 32u << 10;
  ScriptedRun run(options);
  for (int i = 0; i < 1500; ++i) run.WriteFile(std::string("F").append(std::to_string(i)).append(".TXT"), "");
  auto tagError = FatalOf([] { TagFile("*.*"); });
  ASSERT_TRUE(tagError.has_value());
  EXPECT_EQ(tagError->Code(), 217);
  EXPECT_NE(run.Row(1).find("Insufficient memory [TagFile]"), std::string::npos) << run.Dump();
  auto pickError = FatalOf([] { PickFile("*.*"); });
  ASSERT_TRUE(pickError.has_value());
  EXPECT_EQ(pickError->Code(), 217);
  EXPECT_NE(run.Row(1).find("Insufficient memory [PickFile]"), std::string::npos) << run.Dump();
}

TEST(DirectoryListing, FreedEntriesReturnTheirMemory) {
  ScriptedRun run;
  for (int i = 0; i < 600; ++i) run.WriteFile(std::string("F").append(std::to_string(i)).append(".TXT"), "");
  // Measured after the files are written, so the difference comes from the list alone; after
  // FreeEntries the figure must match to the byte.
  size_t before = run.machine().Heap().MemAvail();
  BuildEntryList("*.*", ListKind::kTag);
  EXPECT_EQ(EntryCount(), 600);
  EXPECT_LT(run.machine().Heap().MemAvail(), before);
  FreeEntries();
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_EQ(run.machine().Heap().MemAvail(), before);
}

}  // namespace
}  // namespace zent::filelist::testing
