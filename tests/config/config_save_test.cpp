// Save keeps what the file is: its inode where it has other hard links or
// its directory cannot be written, its owner, group and mode when root saves
// a user's file, and it follows no link that another user planted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_test_support.h"
#include "platform/dos/dos.h"
#include "support/other_user.h"

namespace zent::config {
namespace {

namespace fs = std::filesystem;
using testing::RecordBytes;
using testing::RunErrorCode;
using testing::SetDosPath;
using zent::testing::AsOtherUser;
using zent::testing::kOtherGid;
using zent::testing::kOtherUid;

// Both records are 374 bytes long (six fields of 41, three of 16, 80 reserved) and differ only in
// the first field, so comparing a file's whole content tells an old record from a saved one.
const std::string kOld = RecordBytes({"OLD.EXE", "", "", "", "", "", "", "", ""});
const std::string kSaved = RecordBytes({"SAVED.EXE", "", "", "", "", "", "", "", ""});

// Uses lstat, so a link is described itself and not its target. A failure is only an EXPECT: the
// test goes on with a zeroed struct.
struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The tests hand files to another user with chown, which needs root. Whatever runs outside
// AsOtherUser therefore saves as root.
class ConfigSaveTest : public ::testing::Test {
 protected:
  ConfigSaveTest() : run(zent::testing::InDriveRoot()) {}
  void SetUp() override {
    fs::create_directories(run.root() / "WORK");
    // The other user has to pass through this directory to reach WORK, so everyone gets search
    // permission on it.
    fs::permissions(run.DrivePath('C').parent_path(), fs::perms(0755));
    ASSERT_EQ(platform::ChangeDir("C:\\WORK"), 0);
    SetDosPath("");
  }
  fs::path Work(const char* name) { return run.root() / "WORK" / name; }
  // zentcfg's start and Save.
  static void LoadAndSave() {
    // LoadConfig would go on to create a file when none is found, so it is called only after a
    // successful search.
    if (!LocateConfig().empty()) LoadConfig();
    // Only this field changes. The others keep what was loaded, which is why a file that held kOld
    // must end up equal to kSaved.
    Config().programs[0].command = "SAVED.EXE";
    EXPECT_TRUE(WriteConfig());
  }
  zent::testing::ScriptedRun run;
};

// Each case rules out replacing the file for a different reason, and the inode number shows that
// the save wrote into the existing file.
TEST_F(ConfigSaveTest, InPlaceWhereAReplacementWouldChangeWhatTheFileIs) {
  struct Case {
    const char* name;
    bool otherLink;          // the file has a second hard link
    bool writableDirectory;  // the user may write the directory
  };
  for (Case c : {Case{"a hard link beside it", true, true}, Case{"a directory the user cannot write", false, false}}) {
    SCOPED_TRACE(c.name);
    // Step out of WORK before removing it. The new WORK no longer has the owner that the first
    // case gave it, and the second case needs a directory the other user cannot write.
    ASSERT_EQ(platform::ChangeDir("C:\\"), 0);
    fs::remove_all(run.root() / "WORK");
    fs::create_directories(run.root() / "WORK");
    ASSERT_EQ(platform::ChangeDir("C:\\WORK"), 0);
    // The 13 extra bytes make the file 387 bytes long. A save that overwrites without truncating
    // would leave them behind the 374 of the record.
    run.WriteFile("WORK/ZENT.CFG", kOld + "a longer file");
    ASSERT_EQ(chown(Work("ZENT.CFG").c_str(), kOtherUid, kOtherGid), 0);
    fs::permissions(Work("ZENT.CFG"), fs::perms(0640));
    // Had the save renamed a new file over ZENT.CFG, this second name would keep the old bytes and
    // the link count would fall from 2 to 1.
    if (c.otherLink) fs::create_hard_link(Work("ZENT.CFG"), Work("second name"));
    if (c.writableDirectory) {
      ASSERT_EQ(chown((run.root() / "WORK").c_str(), kOtherUid, kOtherGid), 0);
    }
    // Taken after the link and the owners are set up, so that the save alone can account for a
    // difference.
    const struct stat before = StatOf(Work("ZENT.CFG"));
    AsOtherUser([] { EXPECT_EQ(RunErrorCode(LoadAndSave), 0); });
    const struct stat after = StatOf(Work("ZENT.CFG"));
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_uid, kOtherUid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(run.ReadFile("WORK/ZENT.CFG"), kSaved) << "one record, the rest cut";
    if (c.otherLink) {
      EXPECT_EQ(run.ReadFile("WORK/second name"), kSaved);
    }
    // Counts every entry left in WORK: ZENT.CFG, plus the second name in the hard link case.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(run.root() / "WORK")) names.push_back(entry.path().filename());
    EXPECT_EQ(names.size(), c.otherLink ? 2u : 1u) << "no temporary file is left";
  }
}

TEST_F(ConfigSaveTest, RootSavingAUsersFileKeepsItsOwnerGroupAndMode) {
  run.WriteFile("WORK/ZENT.CFG", kOld);
  ASSERT_EQ(chown(Work("ZENT.CFG").c_str(), kOtherUid, kOtherGid), 0);
  // 0604 is an unusual mode, so a file made anew with common defaults such as 0644 or 0600 would
  // not pass for a preserved one.
  fs::permissions(Work("ZENT.CFG"), fs::perms(0604));
  LoadAndSave();
  const struct stat after = StatOf(Work("ZENT.CFG"));
  EXPECT_EQ(after.st_uid, kOtherUid);
  EXPECT_EQ(after.st_gid, kOtherGid);
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(run.ReadFile("WORK/ZENT.CFG"), kSaved);
  // The user still loads and saves it.
  AsOtherUser([] { EXPECT_EQ(RunErrorCode(LoadAndSave), 0); });
}

// A link in a shared directory: followed when it is the saver's own or its
// directory owner's, refused (with the box naming it) when another user
// planted it.
TEST_F(ConfigSaveTest, ALinkIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
  struct Case {
    const char* name;
    uid_t directoryOwner;
    uid_t linkOwner;
    bool followed;
  };
  // The saver is root, uid 0, in all three cases. In the first, the link's owner is neither root
  // nor the directory's owner; in the second it equals the directory's owner; in the third it is
  // the saver.
  for (Case c : {Case{"planted in a shared sticky directory", 0, kOtherUid, false},
                 Case{"the directory owner's", kOtherUid, kOtherUid, true}, Case{"root's own", kOtherUid, 0, true}}) {
    SCOPED_TRACE(c.name);
    zent::testing::ScriptedRun fresh(zent::testing::InDriveRoot());
    fs::path shared = fresh.root() / "Shared Place";
    fs::create_directories(shared);
    // World-writable with the sticky bit, like /tmp: everyone may add entries, but not remove
    // those of others.
    fs::permissions(shared, fs::perms(01777));
    ASSERT_EQ(chown(shared.c_str(), c.directoryOwner, c.directoryOwner), 0);
    fresh.WriteFile("root file", kOld);
    fs::create_symlink(fresh.root() / "root file", shared / "ZENT.CFG");
    // lchown changes the link itself; chown would follow it and give the target file away instead.
    ASSERT_EQ(lchown((shared / "ZENT.CFG").c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(platform::ChangeDir("C:\\SHARED~1"), 0);
    SetDosPath("");
    bool waited = false;
    // When the box appears, the exception leaves LoadAndSave from inside WriteConfig, so the check
    // of its result there is not reached.
    try {
      LoadAndSave();
    } catch (const platform::ScriptExhausted&) {
      waited = true;  // the box waits for a key
    }
    EXPECT_EQ(waited, !c.followed);
    EXPECT_EQ(fresh.ReadFile("root file"), c.followed ? kSaved : kOld);
    // Followed or refused, the link must survive: a save that replaced the name would leave a
    // regular file here.
    EXPECT_TRUE(fs::is_symlink(shared / "ZENT.CFG"));
    if (!c.followed) {
      std::vector<std::string> box;
      for (int row = 10; row <= 14; ++row) box.push_back(fresh.Row(row));
      EXPECT_EQ(box, (std::vector<std::string>{
                         "                    ┌─────────────────────────────────────┐                     ",
                         "                    │ \"ERROR\" Writing Configuration       │                     ",
                         "                    │ Link of another user, not followed: │                     ",
                         "                    │ C:\\SHARED~1\\ZENT.CFG                │                     ",
                         "                    └───────── Press any key... ──────────┘                     ",
                     }))
          << fresh.Dump();
    }
  }
}

}  // namespace
}  // namespace zent::config
