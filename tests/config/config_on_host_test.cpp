// What lies under the name ZENT.CFG, crossed with loading, creating and
// saving, run as a user who is not root: only a regular file, or a link to
// one, is loaded or written; everything else stays exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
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

const std::string kHere = RecordBytes({"HERE.EXE", "", "", "", "", "", "", "", ""});
const std::string kPathed = RecordBytes({"PATHED.EXE", "", "", "", "", "", "", "", ""});

// What stands at a host path, as lstat and the bytes tell it.
struct Standing {
  bool exists = false;
  mode_t type = 0, mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  nlink_t links = 0;
  dev_t rdev = 0;
  std::string content;  // a file's bytes, a link's target
  bool operator==(const Standing&) const = default;
};

Standing StandingAt(const fs::path& path) {
  Standing s;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return s;
  s = {true, info.st_mode & S_IFMT, info.st_mode & 07777, info.st_uid, info.st_gid, info.st_nlink, info.st_rdev, {}};
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    s.content = bytes.str();
  } else if (S_ISLNK(info.st_mode)) {
    s.content = fs::read_symlink(path).string();
  }
  return s;
}

void PrintTo(const Standing& s, std::ostream* os) {
  if (!s.exists) {
    *os << "nothing";
    return;
  }
  *os << "type " << std::oct << s.type << " mode " << s.mode << std::dec << " owner " << s.uid << ":" << s.gid
      << " links " << s.links << " " << s.content.size() << " bytes/target \"" << s.content.substr(0, 12) << "\"";
}

enum class Kind { kFile, kReadOnly, kRootOwned, kLinkToFile, kDangling, kLinkToDevice, kFifo, kSocket, kDirectory };

struct Case {
  const char* name;
  Kind kind;
  bool isConfig;  // a ZENT.CFG the programs load and write
};

const Case kCases[] = {
    {"RegularFile", Kind::kFile, true},
    {"ReadOnlyFile", Kind::kReadOnly, true},
    {"RootOwnedFile", Kind::kRootOwned, true},
    {"LinkToAFile", Kind::kLinkToFile, true},
    {"DanglingLink", Kind::kDangling, false},
    {"LinkToADeviceNode", Kind::kLinkToDevice, false},
    {"Fifo", Kind::kFifo, false},
    {"Socket", Kind::kSocket, false},
    {"Directory", Kind::kDirectory, false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A run started in C:\WORK, a directory of the other user's own, with a
// home of that user's own; the tree above is open to everyone.
class ConfigOnHostTest : public ::testing::TestWithParam<Case> {
 protected:
  ConfigOnHostTest() : run(Options()) {}
  static zent::testing::RunOptions Options() {
    zent::testing::RunOptions options = zent::testing::InDriveRoot();
    options.home = true;
    return options;
  }

  void SetUp() override {
    for (const char* dir : {"WORK", "TOOLS", "elsewhere"}) fs::create_directories(run.root() / dir);
    fs::create_directories(run.ConfigDirectory());
    fs::permissions(run.DrivePath('C').parent_path(), fs::perms(0755));
    for (const fs::path& own : {run.root() / "WORK", run.root() / "elsewhere", run.HomePath(),
                                run.HomePath() / ".config", run.ConfigDirectory()})
      ASSERT_EQ(chown(own.c_str(), kOtherUid, kOtherGid), 0);
    // The other user's record in a directory of theirs, for the links.
    run.WriteFile("elsewhere/settings", kHere);
    ASSERT_EQ(chown((run.root() / "elsewhere" / "settings").c_str(), kOtherUid, kOtherGid), 0);
    ASSERT_EQ(mknod((run.root() / "elsewhere" / "null device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(platform::ChangeDir("C:\\WORK"), 0);
    SetDosPath("");
  }

  // Puts the case's thing at `path`, owned by the other user unless the
  // case says root.
  void Make(Kind kind, const fs::path& path) {
    switch (kind) {
      case Kind::kFile:
      case Kind::kReadOnly:
      case Kind::kRootOwned: {
        std::ofstream(path, std::ios::binary) << kHere;
        fs::permissions(path, fs::perms(kind == Kind::kReadOnly ? 0444 : 0644));
        break;
      }
      case Kind::kLinkToFile: fs::create_symlink(run.root() / "elsewhere" / "settings", path); break;
      case Kind::kDangling: fs::create_symlink(run.root() / "elsewhere" / "gone", path); break;
      case Kind::kLinkToDevice: fs::create_symlink(run.root() / "elsewhere" / "null device", path); break;
      case Kind::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); break;
      case Kind::kSocket: {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
        break;
      }
      case Kind::kDirectory: fs::create_directory(path); break;
    }
    if (kind != Kind::kRootOwned) {
      ASSERT_EQ(lchown(path.c_str(), kOtherUid, kOtherGid), 0);
    }
  }

  // What the other files of the test look like, to see that nothing else changed.
  std::vector<Standing> Around() {
    return {StandingAt(run.root() / "elsewhere" / "settings"), StandingAt(run.root() / "elsewhere" / "null device")};
  }

  // Rows first to last of the screen, for comparing a box whole.
  std::vector<std::string> RowsOf(int first, int last) {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(run.Row(row));
    return rows;
  }

  zent::testing::ScriptedRun run;
};

std::string OwnConfig() { return "C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG"; }

// Loading: the thing in the current directory, a file of the other user's
// along PATH. A ZENT.CFG is loaded; anything else is passed over.
TEST_P(ConfigOnHostTest, Load) {
  const Case& c = GetParam();
  fs::path thing = run.root() / "WORK" / "ZENT.CFG";
  if (c.kind == Kind::kRootOwned) thing = run.root() / "TOOLS" / "ZENT.CFG";  // root's, shared along PATH
  Make(c.kind, thing);
  run.WriteFile("elsewhere/ZENT.CFG", kPathed);
  SetDosPath(c.kind == Kind::kRootOwned ? "C:\\TOOLS" : "C:\\ELSEWH~1");
  const Standing before = StandingAt(thing);
  const std::vector<Standing> around = Around();
  AsOtherUser([&] {
    EXPECT_EQ(RunErrorCode([] { LoadConfig(); }), 0);
    EXPECT_EQ(Config().programs[0].command, c.isConfig ? "HERE.EXE" : "PATHED.EXE");
    EXPECT_EQ(Config().configPath, c.kind == Kind::kRootOwned ? "C:\\TOOLS\\ZENT.CFG"
                                   : c.isConfig               ? "C:\\WORK\\ZENT.CFG"
                                                              : "C:\\ELSEWH~1\\ZENT.CFG");
  });
  EXPECT_EQ(StandingAt(thing), before);
  EXPECT_EQ(Around(), around);
  EXPECT_FALSE(fs::exists(run.ConfigDirectory() / "ZENT.CFG"));
}

// Creating: the thing in the configuration directory, no file anywhere
// else. A ZENT.CFG there is loaded; anything else is left alone, the box
// says so, and nothing is made.
TEST_P(ConfigOnHostTest, Create) {
  const Case& c = GetParam();
  if (c.kind == Kind::kRootOwned) {
    ASSERT_EQ(chown(run.ConfigDirectory().c_str(), 0, 0), 0);
  }
  fs::path thing = run.ConfigDirectory() / "ZENT.CFG";
  Make(c.kind, thing);
  const Standing before = StandingAt(thing);
  const std::vector<Standing> around = Around();
  AsOtherUser([&] {
    bool waited = false;
    try {
      LoadConfig();
    } catch (const platform::ScriptExhausted&) {
      waited = true;  // the box waits for a key
    }
    EXPECT_EQ(waited, !c.isConfig);
    if (c.isConfig) {
      EXPECT_EQ(Config().programs[0].command, "HERE.EXE");
      EXPECT_EQ(Config().configPath, OwnConfig());
      return;
    }
    EXPECT_EQ(RowsOf(10, 14),
              (std::vector<std::string>{
                  "                     ┌────────────────────────────────────┐                     ",
                  "                     │ \"ERROR\" Creating Configuration     │                     ",
                  "                     │ Not a file, nothing written:       │                     ",
                  "                     │ C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG │                     ",
                  "                     └───────── Press any key... ─────────┘                     ",
              }))
        << run.Dump();
  });
  EXPECT_EQ(StandingAt(thing), before);
  EXPECT_EQ(Around(), around);
  EXPECT_FALSE(fs::exists(run.root() / "WORK" / "ZENT.CFG"));
}

// Saving (zentcfg's load, then Save): the thing in the current directory,
// nothing along PATH. A ZENT.CFG is written where it is and stays what it
// was; past anything else the save goes to the configuration directory.
TEST_P(ConfigOnHostTest, Save) {
  const Case& c = GetParam();
  fs::path thing = run.root() / "WORK" / "ZENT.CFG";
  if (c.kind == Kind::kRootOwned) {
    thing = run.root() / "TOOLS" / "ZENT.CFG";
    SetDosPath("C:\\TOOLS");
  }
  Make(c.kind, thing);
  const Standing before = StandingAt(thing);
  const std::vector<Standing> around = Around();
  const std::string saved = RecordBytes({"SAVED.EXE", "", "", "", "", "", "", "", ""});
  const bool unwritable = c.kind == Kind::kReadOnly || c.kind == Kind::kRootOwned;
  AsOtherUser([&] {
    int code = RunErrorCode([&] {
      if (!LocateConfig().empty()) LoadConfig();
      Config().programs[0].command = "SAVED.EXE";
      EXPECT_TRUE(WriteConfig());
    });
    EXPECT_EQ(code, unwritable ? 5 : 0);
  });
  Standing after = StandingAt(thing);
  if (c.kind == Kind::kFile) {
    Standing expected = before;
    expected.content = saved;
    EXPECT_EQ(after, expected);
  } else {
    EXPECT_EQ(after, before);
  }
  std::vector<Standing> expectedAround = around;
  if (c.kind == Kind::kLinkToFile) expectedAround[0].content = saved;
  EXPECT_EQ(Around(), expectedAround);
  fs::path own = run.ConfigDirectory() / "ZENT.CFG";
  if (c.isConfig) {
    EXPECT_FALSE(fs::exists(own));
  } else {
    EXPECT_EQ(StandingAt(own).content, saved);
  }
}

// Saving with the thing in the configuration directory, where a save goes
// when nothing was loaded: a ZENT.CFG is written there, anything else is
// left alone with the box saying so.
TEST_P(ConfigOnHostTest, SaveInTheConfigurationDirectory) {
  const Case& c = GetParam();
  if (c.kind == Kind::kRootOwned) {
    ASSERT_EQ(chown(run.ConfigDirectory().c_str(), 0, 0), 0);
  }
  fs::path thing = run.ConfigDirectory() / "ZENT.CFG";
  Make(c.kind, thing);
  const Standing before = StandingAt(thing);
  const std::vector<Standing> around = Around();
  const std::string saved = RecordBytes({"SAVED.EXE", "", "", "", "", "", "", "", ""});
  const bool unwritable = c.kind == Kind::kReadOnly || c.kind == Kind::kRootOwned;
  AsOtherUser([&] {
    bool waited = false;
    int code = RunErrorCode([&] {
      if (!LocateConfig().empty()) LoadConfig();
      Config().programs[0].command = "SAVED.EXE";
      try {
        EXPECT_TRUE(WriteConfig());
      } catch (const platform::ScriptExhausted&) {
        waited = true;  // the box waits for a key
      }
    });
    EXPECT_EQ(code, unwritable ? 5 : 0);
    EXPECT_EQ(waited, !c.isConfig);
    if (!c.isConfig) {
      EXPECT_EQ(RowsOf(10, 14),
                (std::vector<std::string>{
                    "                     ┌────────────────────────────────────┐                     ",
                    "                     │ \"ERROR\" Writing Configuration      │                     ",
                    "                     │ Not a file, nothing written:       │                     ",
                    "                     │ C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG │                     ",
                    "                     └───────── Press any key... ─────────┘                     ",
                }))
          << run.Dump();
    }
  });
  Standing expected = before;
  if (c.kind == Kind::kFile) expected.content = saved;
  EXPECT_EQ(StandingAt(thing), expected);
  std::vector<Standing> expectedAround = around;
  if (c.kind == Kind::kLinkToFile) expectedAround[0].content = saved;
  EXPECT_EQ(Around(), expectedAround);
}

INSTANTIATE_TEST_SUITE_P(UnderTheName, ConfigOnHostTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zent::config
