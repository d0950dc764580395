// The search in one call (FindEach): the same entries, in the same order and
// with the same facts, as FindFirst and FindNext give one after the other,
// over directories large enough to keep the lookup pool's threads and its
// ring of results busy; looked up afresh on every call; stopped by its
// caller, also by an exception.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/dos_times.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using platform::doserr::kNoMoreFiles;
using platform::doserr::kPathNotFound;

using Found = std::tuple<std::string, std::string, int, uint32_t, uint16_t, uint16_t>;

Found FactsOf(const platform::SearchRec& rec) {
  return {rec.name, rec.hostName, rec.attr, rec.size, rec.date, rec.time};
}

std::vector<Found> OneByOne(const std::string& pattern, uint8_t attr) {
  std::vector<Found> found;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst(pattern, attr, rec); code == 0; code = platform::FindNext(rec))
    found.push_back(FactsOf(rec));
  return found;
}

std::vector<Found> InOneCall(const std::string& pattern, uint8_t attr, uint16_t* code = nullptr) {
  std::vector<Found> found;
  uint16_t result = platform::FindEach(pattern, attr, [&](const platform::SearchRec& rec) {
    found.push_back(FactsOf(rec));
    return true;
  });
  if (code != nullptr) *code = result;
  return found;
}

void MakeFile(const fs::path& path, off_t size, time_t modified) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
  timeval times[2] = {{modified, 0}, {modified, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

void SetDosAttrib(const fs::path& path, const char* value) {
  ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", value, std::strlen(value), 0), 0) << path;
}

// A directory of `files` files of many sizes and times, every 7th hidden,
// every 11th read-only, every 13th a long name with an alias, with
// subdirectories, a hidden one, a FIFO, a link to a file and a link to nothing.
void FillMixedDirectory(const fs::path& directory, int files) {
  fs::create_directories(directory);
  for (int i = 0; i < files; ++i) {
    std::string name = i % 13 == 0 ? std::string("a long name number ").append(std::to_string(i)).append(".text")
                                   : std::string("f").append(std::to_string(i)).append(".txt");
    fs::path path = directory / name;
    MakeFile(path, i % 1000 * 37, 700000000 + static_cast<time_t>(i) * 4099);
    if (i % 7 == 0) SetDosAttrib(path, "0x22");
    if (i % 11 == 0) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  }
  fs::create_directory(directory / "sub one");
  fs::create_directory(directory / "SUB2");
  fs::create_directory(directory / "hidden dir");
  SetDosAttrib(directory / "hidden dir", "0x12");
  ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0644), 0);
  fs::create_symlink("f1.txt", directory / "link.txt");
  fs::create_symlink("nowhere", directory / "dangling.txt");
}

TEST(DosFindEach, GivesWhatFindFirstAndFindNextGiveInTheirOrder) {
  ScriptedRun run(InDriveRoot());
  // A directory below the threshold under which the calling thread looks up
  // alone, and one of more entries than the pool's ring of results holds.
  FillMixedDirectory(run.root() / "Few Files", 20);
  FillMixedDirectory(run.root() / "Many Files", 10000);
  struct Case {
    const char* pattern;
    std::vector<uint8_t> attrs;
  };
  const Case cases[] = {
      {"FEW_FI~1\\*.*", {0x00, 0x10, 0x16, 0x21}},
      {"FEW_FI~1\\F1*.TXT", {0x00, 0x16}},
      {"FEW_FI~1\\A*", {0x00, 0x02}},
      {"FEW_FI~1\\F1.TXT", {0x00}},
      {"FEW_FI~1\\LINK.TXT", {0x00}},
      {"FEW_FI~1\\DANGLING.TXT", {0x00}},
      {"FEW_FI~1\\PIPE", {0x00}},
      {"MANY_F~1\\*.*", {0x00, 0x16}},
      {"MANY_F~1\\F1*.TXT", {0x02}},
  };
  for (const Case& c : cases) {
    for (uint8_t attr : c.attrs) {
      std::vector<Found> expected = OneByOne(c.pattern, attr);
      uint16_t code = 0;
      EXPECT_EQ(InOneCall(c.pattern, attr, &code), expected) << c.pattern << " attr " << int(attr);
      EXPECT_EQ(code, expected.empty() ? kNoMoreFiles : 0) << c.pattern << " attr " << int(attr);
    }
  }
  // Every file, the link to one, three directories, "." and "..".
  EXPECT_EQ(InOneCall("MANY_F~1\\*.*", 0x16).size(), 10000u + 1 + 3 + 2);
}

TEST(DosFindEach, SizesDatesAndAttributesAreReadAfreshOnEveryCall) {
  ScriptedRun run(InDriveRoot());
  fs::path directory = run.root() / "Kept Listing";
  FillMixedDirectory(directory, 300);
  // The directory's listing is cached from here on: changes to its files
  // leave the directory itself as it was.
  platform::Dos().listings.SetTrustMargin(0);
  std::vector<Found> expected = InOneCall("KEPT_L~1\\*.*", 0x16);
  MakeFile(directory / "f1.txt", 5555, 900000000);
  SetDosAttrib(directory / "f2.txt", "0x24");
  fs::permissions(directory / "f3.txt", fs::perms::owner_read);
  uint16_t date = 0, time = 0;
  platform::PackDosDateTime(900000000, date, time);
  for (Found& found : expected) {
    const std::string& host = std::get<1>(found);
    if (host == "f1.txt" || host == "link.txt") {
      std::get<3>(found) = 5555;
      std::get<4>(found) = date;
      std::get<5>(found) = time;
    }
    if (host == "f2.txt") std::get<2>(found) = 0x24;
    if (host == "f3.txt") std::get<2>(found) = 0x21;
  }
  EXPECT_EQ(InOneCall("KEPT_L~1\\*.*", 0x16), expected);
}

TEST(DosFindEach, TheCallerEndsTheSearch) {
  ScriptedRun run(InDriveRoot());
  FillMixedDirectory(run.root() / "Many Files", 2000);
  int calls = 0;
  EXPECT_EQ(platform::FindEach("MANY_F~1\\*.*", 0, [&](const platform::SearchRec&) { return ++calls < 5; }), 0);
  EXPECT_EQ(calls, 5);
  // An exception out of the caller's handler ends the search too, the
  // pool's threads joined on the way; the next search works as before.
  calls = 0;
  EXPECT_THROW(platform::FindEach("MANY_F~1\\*.*", 0,
                                  [&](const platform::SearchRec&) -> bool {
                                    if (++calls == 700) throw std::runtime_error("stop");
                                    return true;
                                  }),
               std::runtime_error);
  EXPECT_EQ(calls, 700);
  EXPECT_EQ(InOneCall("MANY_F~1\\*.*", 0), OneByOne("MANY_F~1\\*.*", 0));
}

TEST(DosFindEach, FailsAsFindFirstDoes) {
  ScriptedRun run(InDriveRoot());
  run.WriteFile("a.txt", "");
  int calls = 0;
  auto count = [&](const platform::SearchRec&) { return ++calls > 0; };
  EXPECT_EQ(platform::FindEach("NOWHERE\\*.*", 0, count), kPathNotFound);
  EXPECT_EQ(platform::FindEach("Q:\\*.*", 0, count), kPathNotFound);
  EXPECT_EQ(platform::FindEach("*.XYZ", 0, count), kNoMoreFiles);
  EXPECT_EQ(platform::FindEach("*.*", 0x08, count), kNoMoreFiles);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zent::testing
