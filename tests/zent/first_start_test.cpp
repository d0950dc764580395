// The first start of zent leaves nothing in the directory it starts in: the
// new ZENT.CFG goes to the user's configuration directory, so zent starts
// in a directory the user cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/machine/key_codes.h"
#include "support/other_user.h"
#include "support/scripted_run.h"
#include "zent/startup.h"

namespace zent::app {
namespace {

namespace fs = std::filesystem;

TEST(FirstStart, InADirectoryTheUserCannotWrite) {
  testing::RunOptions options;
  options.home = true;
  testing::ScriptedRun run(options);
  run.WriteFile("notes.txt", "a file of someone else's");
  fs::permissions(run.DrivePath('C').parent_path(), fs::perms(0755));
  fs::permissions(run.root(), fs::perms(0555));  // root's, read and search only
  ASSERT_EQ(chown(run.HomePath().c_str(), testing::kOtherUid, testing::kOtherGid), 0);
  run.script().Type("qy");
  testing::AsOtherUser([&] {
    EXPECT_EQ(RunZent({}), 0);
    EXPECT_TRUE(run.script().Showed("Creating New -> C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG"));
    EXPECT_FALSE(run.script().Showed("An ERROR has occured!"));
    EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << run.Dump();
  });
  EXPECT_EQ(fs::file_size(run.ConfigDirectory() / "ZENT.CFG"), 374u);
  struct stat made {};
  ASSERT_EQ(stat((run.ConfigDirectory() / "ZENT.CFG").c_str(), &made), 0);
  EXPECT_EQ(made.st_uid, testing::kOtherUid);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(run.root())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"notes.txt"});
}

// Where not even the configuration directory can be made, a box says so
// and zent goes on without the file.
TEST(FirstStart, WithAHomeTheUserCannotWrite) {
  testing::RunOptions options;
  options.home = true;
  testing::ScriptedRun run(options);
  fs::permissions(run.DrivePath('C').parent_path(), fs::perms(0755));
  fs::permissions(run.HomePath(), fs::perms(0555));  // root's
  fs::permissions(run.root(), fs::perms(0555));
  run.script().Wait(1500).Key(platform::keys::kEnter).Type("qy");
  testing::AsOtherUser([&] {
    EXPECT_EQ(RunZent({}), 0);
    EXPECT_TRUE(run.script().Showed("\"ERROR\" Creating Configuration"));
    EXPECT_TRUE(run.script().Showed("Error 5:"));
    EXPECT_TRUE(run.script().Showed("Are you sure you want to Quit?"));
    EXPECT_FALSE(run.script().Showed("An ERROR has occured!"));
    EXPECT_NE(run.Row(3).find("The ZENT 3.0"), std::string::npos) << run.Dump();
  });
  EXPECT_FALSE(fs::exists(run.HomePath() / ".config"));
  EXPECT_TRUE(fs::is_empty(run.root()));
}

}  // namespace
}  // namespace zent::app
