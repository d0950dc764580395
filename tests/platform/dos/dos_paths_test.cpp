// Drives, current directories and full-path expansion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::doserr;

// Asks the system where the process really is, to compare with what the DOS calls report. A
// failing getcwd gives an empty string, which equals no canonical path.
std::string WorkingDirectory() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

// Resolves links, as the path from getcwd has none. The path must exist or fs::canonical throws,
// so for files not yet made the tests resolve the directory and append the rest.
std::string Canonical(const fs::path& path) { return fs::canonical(path).string(); }

TEST(DosPaths, FullPathFollowsTheDosRules) {
  RunOptions options;
  options.extraDrives = {'D'};
  ScriptedRun run(InDriveRoot(options));
  fs::create_directories(run.root() / "work");
  fs::create_directories(run.DrivePath('D') / "tools");
  // Both changes come before the table, whose relative paths start from them. The second leaves C:
  // the current drive, so zent.cfg still expands below C:\WORK, while d:x goes below D:\TOOLS.
  ASSERT_EQ(platform::ChangeDir("work"), 0);
  ASSERT_EQ(platform::ChangeDir("D:\\TOOLS"), 0);
  struct Case {
    const char* path;
    uint16_t code;
    const char* full;
  };
  // The parts of a path need not exist to be expanded. In .\b\..\c the dot is dropped, b is added
  // and taken away again by .., and c is left: C:\WORK\C. A .. above the root is an error; it does
  // not stop at the root.
  const Case cases[] = {
      {"zent.cfg", kOk, "C:\\WORK\\ZENT.CFG"},
      {"\\x.txt", kOk, "C:\\X.TXT"},
      {"..\\a", kOk, "C:\\A"},
      {".\\b\\..\\c", kOk, "C:\\WORK\\C"},
      {"c:", kOk, "C:\\WORK"},
      {"C:\\", kOk, "C:\\"},
      {"C:\\WORK\\", kOk, "C:\\WORK"},
      {"a/b", kOk, "C:\\WORK\\A\\B"},
      {"d:x", kOk, "D:\\TOOLS\\X"},
      {"D:", kOk, "D:\\TOOLS"},
      {"d:\\", kOk, "D:\\"},
      {"*.txt", kOk, "C:\\WORK\\*.TXT"},
      {"readme.", kOk, "C:\\WORK\\README"},
      {"q:x", kInvalidDrive, ""},
      {"C:\\..", kPathNotFound, ""},
      {"", kPathNotFound, ""},
  };
  for (const Case& c : cases) {
    std::string full;
    EXPECT_EQ(platform::FullPath(c.path, full), c.code) << c.path;
    if (c.code == kOk) {
      EXPECT_EQ(full, c.full) << c.path;
    }
  }
}

TEST(DosPaths, EachDriveKeepsItsCurrentDirectoryAndTheProcessFollows) {
  RunOptions options;
  options.extraDrives = {'D'};
  ScriptedRun run(InDriveRoot(options));
  fs::create_directories(run.root() / "work");
  fs::create_directories(run.DrivePath('D') / "long name dir");
  EXPECT_EQ(platform::GetCurrentDrive(), 'C');
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
  ASSERT_EQ(platform::ChangeDir("WORK"), 0);
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK");
  EXPECT_EQ(WorkingDirectory(), Canonical(run.root() / "work"));
  // Another drive's directory changes without moving the process.
  ASSERT_EQ(platform::ChangeDir("d:\\long name dir"), 0);
  EXPECT_EQ(platform::GetCurrentDir('D'), "D:\\LONG_N~1");
  EXPECT_EQ(WorkingDirectory(), Canonical(run.root() / "work"));
  // Only now, with D: made current, does the process move to the directory set for D: above.
  ASSERT_TRUE(platform::SetCurrentDrive('d'));
  EXPECT_EQ(platform::GetCurrentDrive(), 'D');
  EXPECT_EQ(WorkingDirectory(), Canonical(run.DrivePath('D') / "long name dir"));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\LONG_N~1");
  EXPECT_EQ(platform::GetCurrentDir('C'), "C:\\WORK");
  // Failures change nothing.
  EXPECT_EQ(platform::ChangeDir("C:\\MISSING"), kPathNotFound);
  EXPECT_EQ(platform::ChangeDir("Q:\\"), kInvalidDrive);
  // A directory without the owner search bit is not entered, by root either.
  fs::create_directories(run.root() / "Locked Room");
  fs::permissions(run.root() / "Locked Room", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(platform::ChangeDir("C:\\LOCKED~1"), kPathNotFound);
  EXPECT_FALSE(platform::SetCurrentDrive('Q'));
  EXPECT_FALSE(platform::DriveExists('Q'));
  EXPECT_TRUE(platform::DriveExists('c'));
  EXPECT_EQ(platform::GetCurrentDir('Q'), "");
  // Still the directory from before the failed calls.
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\LONG_N~1");
  uint64_t bytes = 0;
  // 0 stands for the current drive, here D:.
  EXPECT_EQ(platform::FreeSpace(0, bytes), 0);
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(platform::FreeSpace('Q', bytes), kInvalidDrive);
}

TEST(DosPaths, TheFirstCurrentDirectoryIsTheHostWorkingDirectory) {
  {
    ScriptedRun run(InDriveRoot());
    fs::create_directories(run.root() / "my work" / "sub");
    // The process moves after the run is set up but before the first question about the current
    // directory, which has to pick up this place.
    fs::current_path(run.root() / "my work" / "sub");
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\MY_WOR~1\\SUB");
  }
  {
    ScriptedRun run(InDriveRoot());
    fs::current_path("/");
    // Outside the drive: its root, and the process moves there.
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
    EXPECT_EQ(WorkingDirectory(), Canonical(run.root()));
  }
}

TEST(DosPaths, HostAndDosPathsMapBothWays) {
  ScriptedRun run(InDriveRoot());
  run.WriteFile("Project Files/main source.cpp", "");
  std::string host;
  ASSERT_EQ(platform::HostPathOf("C:\\PROJEC~1\\MAIN_S~1.CPP", host), 0);
  EXPECT_EQ(host, Canonical(run.root() / "Project Files" / "main source.cpp"));
  EXPECT_EQ(platform::DosPathOf(host), "C:\\PROJEC~1\\MAIN_S~1.CPP");
  // Neither NEW nor FILE.TXT exists. The call still succeeds and gives the missing parts in upper
  // case, the form in which DosCreate and MakeDir make new names.
  ASSERT_EQ(platform::HostPathOf("c:\\new\\file.txt", host), 0);
  EXPECT_EQ(host, Canonical(run.root()) + "/NEW/FILE.TXT");
  EXPECT_EQ(platform::DosPathOf("/proc/self"), "");
  EXPECT_EQ(platform::HostPathOf("Q:\\X", host), kInvalidDrive);
}

TEST(DosPaths, WithoutAConfiguredMapCIsTheHostRootPlusTheSetting) {
  ScriptedRun run;  // for its temporary directories
  fs::create_directories(run.root() / "usb");
  fs::create_directories(run.root() / "data");
  // Entries are letter=path, split at semicolons, with the letter in either case. The entry
  // without a = is skipped, and C=/tmp does not move C: away from the host root.
  std::string setting = "D=" + (run.root() / "usb").string() + ";e=" + (run.root() / "data").string() + ";junk;C=/tmp";
  setenv("ZENT_DRIVES", setting.c_str(), 1);
  {
    // The machine lives in its own block and is gone before the setting is removed. Removing it
    // keeps the drives out of later tests in the same process.
    platform::Machine machine(std::make_unique<platform::ScriptedHost>(), platform::MachineConfig{});
    platform::MachineScope scope(machine);
    std::string host;
    EXPECT_EQ(platform::HostPathOf("C:\\", host), 0);
    EXPECT_EQ(host, "/");
    EXPECT_EQ(platform::HostPathOf("E:\\X", host), 0);
    EXPECT_EQ(host, Canonical(run.root() / "data") + "/X");
    EXPECT_TRUE(platform::DriveExists('D'));
    EXPECT_FALSE(platform::DriveExists('F'));
    EXPECT_EQ(platform::GetCurrentDrive(), 'C');
    // The expected value is computed because it depends on where the process stands.
    EXPECT_EQ(platform::GetCurrentDir(), platform::DosPathOf(WorkingDirectory()));
    // usb lies below C:, the host root, and is also the root of D:. The drive whose root is closer
    // to the file gives the name.
    EXPECT_EQ(platform::DosPathOf((run.root() / "usb" / "x").string()), "D:\\X");
  }
  unsetenv("ZENT_DRIVES");
}

}  // namespace
}  // namespace zent::testing
