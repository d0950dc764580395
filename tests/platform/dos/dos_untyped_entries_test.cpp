// Entries whose type a directory's listing does not tell (links here; on
// some file systems every entry): the reading of the listing stats them to
// tell the entries from the rest, keeps the stats of the entries it lists,
// each under its own place in the listing, and a search of the directory in
// one call takes them rather than stating each entry again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_directory_listing.h"
#include "platform/dos/dos_state.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;

void MakeFile(const fs::path& path, off_t size, time_t modified) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
  timeval times[2] = {{modified, 0}, {modified, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

// In `directory`, 200 entries, more than the lookup pool takes on the
// calling thread alone, in five kinds by turn: a file "f<i>.txt", links to
// a file of its own ("l<i>.txt", its target in `targets`, of size and time
// of its own), to a directory, to a FIFO and to nothing. Gives each listed
// link's name and the stat of what it leads to.
std::map<std::string, struct stat> FillLinks(const fs::path& directory, const fs::path& targets) {
  fs::create_directories(directory);
  fs::create_directories(targets);
  EXPECT_EQ(mkfifo((targets / "pipe").c_str(), 0644), 0);
  std::map<std::string, struct stat> links;
  for (int i = 0; i < 200; ++i) {
    std::string number = std::to_string(i);
    fs::path target = targets / std::string("t").append(number);
    switch (i % 5) {
      case 0: MakeFile(directory / std::string("f").append(number).append(".txt"), i, 800000000); break;
      case 1:
        MakeFile(target, i * 3 + 1, 900000000 + static_cast<time_t>(i) * 86400);
        fs::create_symlink(target, directory / std::string("l").append(number).append(".txt"));
        break;
      case 2:
        fs::create_directory(target);
        fs::create_directory_symlink(target, directory / std::string("d").append(number));
        break;
      case 3: fs::create_symlink(targets / "pipe", directory / std::string("p").append(number)); break;
      default: fs::create_symlink(targets / "nowhere", directory / std::string("n").append(number)); break;
    }
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    struct stat info {};
    if (entry.is_symlink() && stat(entry.path().c_str(), &info) == 0 &&
        (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
      links[entry.path().filename().string()] = info;
  }
  return links;
}

TEST(DosUntypedEntries, TheListingKeepsTheStatOfEachLinkItListsUnderItsPlace) {
  ScriptedRun run(InDriveRoot());
  fs::path directory = run.root() / "Linked Entries";
  std::map<std::string, struct stat> links = FillLinks(directory, run.root() / "targets");
  ASSERT_EQ(links.size(), 80u);

  platform::ListingCache cache;
  platform::PendingListing pending;
  ASSERT_EQ(cache.Begin(directory.string(), false, pending), nullptr);
  ASSERT_TRUE(pending.Ready());
  // "." and "..", the 40 files and the 80 links that lead to a file or a
  // directory: no link to a FIFO or to nothing.
  ASSERT_EQ(pending.Count(), 2u + 40 + 80);
  size_t stated = 0;
  for (size_t i = 0; i < pending.Count(); ++i) {
    std::string name = pending.HostName(i);
    const platform::EntryStat* known = pending.LookedUp(i);
    auto link = links.find(name);
    if (link == links.end()) {
      EXPECT_EQ(known, nullptr) << name;
      EXPECT_TRUE(name == "." || name == ".." || name.front() == 'f') << name;
      continue;
    }
    ASSERT_NE(known, nullptr) << name;
    ++stated;
    const struct stat& target = link->second;
    EXPECT_EQ(std::make_tuple(known->mode, known->device, known->size, known->modified),
              std::make_tuple(target.st_mode, target.st_dev, static_cast<uint64_t>(target.st_size),
                              static_cast<int64_t>(target.st_mtime)))
        << name;
  }
  EXPECT_EQ(stated, links.size());
}

using Found = std::tuple<std::string, std::string, int, uint32_t, uint16_t, uint16_t>;

std::vector<Found> OneByOne(const std::string& pattern, uint8_t attr) {
  std::vector<Found> found;
  platform::SearchRec rec;
  for (uint16_t code = platform::FindFirst(pattern, attr, rec); code == 0; code = platform::FindNext(rec))
    found.push_back({rec.name, rec.hostName, rec.attr, rec.size, rec.date, rec.time});
  return found;
}

std::vector<Found> InOneCall(const std::string& pattern, uint8_t attr) {
  std::vector<Found> found;
  platform::FindEach(pattern, attr, [&](const platform::SearchRec& rec) {
    found.push_back({rec.name, rec.hostName, rec.attr, rec.size, rec.date, rec.time});
    return true;
  });
  return found;
}

TEST(DosUntypedEntries, ASearchInOneCallGivesTheLinksAsTheSearchOneByOneDoesAndAfresh) {
  ScriptedRun run(InDriveRoot());
  fs::path directory = run.root() / "Linked Entries";
  fs::path targets = run.root() / "targets";
  FillLinks(directory, targets);
  // The directory is read afresh for every search, however long ago it changed.
  platform::Dos().listings.SetTrustMargin(int64_t{1} << 62);
  for (uint8_t attr : {uint8_t{0x00}, uint8_t{0x16}}) {
    std::vector<Found> expected = OneByOne("LINKED~1\\*.*", attr);
    EXPECT_EQ(expected.size(), (attr == 0 ? 40u + 40 : 2u + 40 + 80)) << int(attr);
    EXPECT_EQ(InOneCall("LINKED~1\\*.*", attr), expected) << int(attr);
  }
  // What a link leads to changes, the directory holding the link does not:
  // the next search tells the new size and time.
  std::vector<Found> before = InOneCall("LINKED~1\\*.*", 0);
  MakeFile(targets / "t1", 123456, 1000000000);
  std::vector<Found> after = InOneCall("LINKED~1\\*.*", 0);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (std::get<1>(after[i]) != "l1.txt") {
      EXPECT_EQ(after[i], before[i]);
      continue;
    }
    EXPECT_EQ(std::get<3>(after[i]), 123456u);
    EXPECT_NE(std::get<4>(after[i]), std::get<4>(before[i]));
  }
  EXPECT_EQ(after, OneByOne("LINKED~1\\*.*", 0));
}

}  // namespace
}  // namespace zent::testing
