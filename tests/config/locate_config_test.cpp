// Where ZENT.CFG is found: the current directory first, then each PATH
// entry in order, then the user's configuration directory; directories of
// that name do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_test_support.h"
#include "platform/dos/dos.h"

namespace zent::config {
namespace {

// The file in the run's configuration directory (~/.config/zent), and its DOS path.
constexpr char kOwn[] = "Users Home/.config/zent/ZENT.CFG";
// Each host name longer than DOS allows appears in its short form: "Users Home" as USERS_~1 and
// ".config" as CONFIG~1.
constexpr char kOwnDos[] = "C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG";

// The search starts in C:\WORK, so a hit there is the bare name ZENT.CFG, while a hit along PATH
// carries its entry in front. An empty `found` means that no file was found.
struct LocateCase {
  const char* name;
  std::vector<std::string> files;        // host paths below C:\ holding a ZENT.CFG file
  std::vector<std::string> directories;  // host paths below C:\ that are directories
  std::string path;                      // the DOS PATH
  std::string found;
};

// A PATH entry is joined to the name as written, with a backslash added unless it ends in one or
// in a colon: "c:\tools" gives "c:\tools\ZENT.CFG", and an empty entry gives "\ZENT.CFG", the root
// of the current drive.
const LocateCase kLocateCases[] = {
    {"CurrentDirectoryFirst", {"WORK/ZENT.CFG", "TOOLS/ZENT.CFG"}, {}, "C:\\TOOLS", "ZENT.CFG"},
    {"PathEntryWithoutBackslash", {"TOOLS/ZENT.CFG"}, {}, "C:\\TOOLS", "C:\\TOOLS\\ZENT.CFG"},
    {"PathEntryWithBackslash", {"TOOLS/ZENT.CFG"}, {}, "C:\\TOOLS\\", "C:\\TOOLS\\ZENT.CFG"},
    {"PathEntriesInOrder", {"TOOLS/ZENT.CFG", "BIN/ZENT.CFG"}, {}, "C:\\NONE;C:\\BIN;C:\\TOOLS", "C:\\BIN\\ZENT.CFG"},
    {"LowerCaseEntryAsWritten", {"TOOLS/ZENT.CFG"}, {}, "c:\\tools", "c:\\tools\\ZENT.CFG"},
    {"EmptyEntryMeansTheRoot", {"ZENT.CFG", "TOOLS/ZENT.CFG"}, {}, ";C:\\TOOLS", "\\ZENT.CFG"},
    {"RootEntry", {"ZENT.CFG"}, {}, "C:\\", "C:\\ZENT.CFG"},
    // "C:" + "ZENT.CFG" names the current directory of C:, not its root.
    {"DriveEntryGetsNoBackslash", {"ZENT.CFG"}, {}, "C:", ""},
    {"DirectoryInCurrentDirectorySkipped", {"TOOLS/ZENT.CFG"}, {"WORK/ZENT.CFG"}, "C:\\TOOLS", "C:\\TOOLS\\ZENT.CFG"},
    {"DirectoryOnPathSkipped", {"BIN/ZENT.CFG"}, {"TOOLS/ZENT.CFG"}, "C:\\TOOLS;C:\\BIN", "C:\\BIN\\ZENT.CFG"},
    {"NowhereGivesEmpty", {}, {"TOOLS/ZENT.CFG"}, "C:\\TOOLS;;C:\\BIN", ""},
    {"EmptyPath", {"TOOLS/ZENT.CFG"}, {}, "", ""},
    {"ConfigurationDirectoryLast", {kOwn, "TOOLS/ZENT.CFG"}, {}, "C:\\TOOLS", "C:\\TOOLS\\ZENT.CFG"},
    {"CurrentDirectoryBeforeTheConfigurationDirectory", {kOwn, "WORK/ZENT.CFG"}, {}, "C:\\TOOLS", "ZENT.CFG"},
    {"ConfigurationDirectoryAfterThePath", {kOwn}, {}, "C:\\TOOLS;C:\\BIN", kOwnDos},
    {"ConfigurationDirectoryAlone", {kOwn}, {}, "", kOwnDos},
    {"DirectoryInTheConfigurationDirectorySkipped", {}, {kOwn}, "", ""},
};

// GoogleTest picks this up by its name and parameter types, and shows the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.name; }

class LocateConfigTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateConfigTest, FindsTheFirstFile) {
  const LocateCase& c = GetParam();
  zent::testing::RunOptions options = zent::testing::InDriveRoot();
  // Gives the run a home directory, which the cases with a file in the configuration directory
  // depend on.
  options.home = true;
  zent::testing::ScriptedRun run(options);
  // Made for every case, so these places differ only in whether they hold a ZENT.CFG. C:\NONE is
  // left out on purpose of the table: that entry names a directory that does not exist.
  for (const char* dir : {"WORK", "TOOLS", "BIN", "Users Home/.config/zent"})
    std::filesystem::create_directories(run.root() / dir);
  // One byte is no valid record, but this test only locates the file and does not load it.
  for (const std::string& file : c.files) run.WriteFile(file, "x");
  for (const std::string& dir : c.directories) std::filesystem::create_directories(run.root() / dir);
  // The current directory must not be the root: the entry "C:" then looks in C:\WORK and misses
  // the file in C:\, as DriveEntryGetsNoBackslash expects.
  ASSERT_EQ(platform::ChangeDir("C:\\WORK"), 0);
  testing::SetDosPath(c.path);
  EXPECT_EQ(LocateConfig(), c.found);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Search, LocateConfigTest, ::testing::ValuesIn(kLocateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The run stays in C:\, so the first hit is in the current directory. LoadConfig records it as the
// full path C:\ZENT.CFG, although LocateConfig gives a bare name for such a hit.
TEST(LocateConfig, LoadUsesTheFileInTheCurrentDirectory) {
  zent::testing::ScriptedRun run(zent::testing::InDriveRoot());
  std::filesystem::create_directories(run.root() / "TOOLS");
  run.WriteFile("ZENT.CFG", testing::RecordBytes({"HERE.EXE", "", "", "", "", "", "", "", ""}));
  run.WriteFile("TOOLS/ZENT.CFG", testing::RecordBytes({"THERE.EXE", "", "", "", "", "", "", "", ""}));
  testing::SetDosPath("C:\\TOOLS");
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, "HERE.EXE");
  EXPECT_EQ(Config().configPath, "C:\\ZENT.CFG");
  // With the first file gone, a second load has to search again and replace both the record and
  // the path kept from the first.
  std::filesystem::remove(run.root() / "ZENT.CFG");
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, "THERE.EXE");
  EXPECT_EQ(Config().configPath, "C:\\TOOLS\\ZENT.CFG");
}

}  // namespace
}  // namespace zent::config

namespace zent::config {
namespace {

// $XDG_CONFIG_HOME names the configuration directory when it is an
// absolute path; a relative one is ignored for ~/.config.
TEST(LocateConfig, TheConfigurationDirectoryFollowsXdgConfigHome) {
  namespace fs = std::filesystem;
  for (bool absolute : {true, false}) {
    SCOPED_TRACE(absolute ? "absolute" : "relative");
    // mkdtemp needs the six X at the end and writes the final name over them in place, so `made`
    // is a modifiable string and holds the real path afterwards.
    std::string made = (fs::temp_directory_path() / "Zent Config Home XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    zent::testing::RunOptions options = zent::testing::InDriveRoot();
    options.home = true;
    // The variable goes into the options before the run is built from them.
    options.environment.push_back("XDG_CONFIG_HOME=" + (absolute ? made : std::string("relative/config")));
    zent::testing::ScriptedRun run(options);
    fs::create_directories(fs::path(made) / "zent");
    std::ofstream(fs::path(made) / "zent" / "ZENT.CFG") << "x";
    fs::create_directories(run.ConfigDirectory());
    std::ofstream(run.ConfigDirectory() / "ZENT.CFG") << "x";
    // The absolute directory comes back as a host path with forward slashes, the one under the
    // home as a DOS path.
    EXPECT_EQ(LocateConfig(), absolute ? made + "/zent/ZENT.CFG" : std::string(kOwnDos));
    // The test made this directory itself, so it also removes it, once per pass.
    fs::remove_all(made);
  }
}

}  // namespace
}  // namespace zent::config
