// ZENT.CFG on disk: the bytes of a new file, loading, writing back, and the
// notes shown while the file is created or written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_test_support.h"
#include "platform/dos/dos.h"
#include "support/file_size_limit.h"

namespace zent::config {
namespace {

using testing::NewRecordBytes;
using testing::OnScreen;
using testing::RecordBytes;
using testing::RunErrorCode;
using testing::ScreenWatch;
using testing::SetDosPath;

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(run.root() / "WORK");
    ASSERT_EQ(platform::ChangeDir("C:\\WORK"), 0);
    SetDosPath("");
  }
  static zent::testing::RunOptions Options() {
    zent::testing::RunOptions options = zent::testing::InDriveRoot();
    options.home = true;
    return options;
  }
  // Constructed before SetUp runs, which already needs its root directory and its C: drive.
  zent::testing::ScriptedRun run{Options()};
};

// The DOS path of the file in the run's configuration directory.
constexpr char kOwnConfig[] = "C:\\USERS_~1\\CONFIG~1\\ZENT\\ZENT.CFG";

// The record is a row of length-prefixed texts without gaps: command and help line of each entry
// at 41 bytes apiece, three menu texts at 16, then the reserved block. That gives 6 * 41 + 3 * 16
// + 80 = 374 bytes, with the menu texts starting at 246 and the reserved block at 294.
TEST_F(ConfigFileTest, NewRecordLayout) {
  ConfigRecord record = NewConfigRecord();
  // Compares the raw memory of the struct, so padding between its members would show as a wrong
  // size or as shifted texts.
  std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
  EXPECT_EQ(bytes.size(), 374u);
  EXPECT_EQ(bytes, NewRecordBytes());
  // The table's offsets, spelled out.
  EXPECT_EQ(bytes.substr(41, 13), "\x0CNot Defined!");
  // The second help line follows three 41-byte fields, 3 * 41 = 123; its length byte 0x0C counts
  // the 12 characters after it.
  EXPECT_EQ(bytes.substr(123, 13), "\x0CNot Defined!");
  EXPECT_EQ(bytes.substr(205, 13), "\x0CNot Defined!");
  EXPECT_EQ(bytes.substr(246, 5), "\x04NONE");
  EXPECT_EQ(bytes.substr(262, 5), "\x04NONE");
  EXPECT_EQ(bytes.substr(278, 5), "\x04NONE");
  EXPECT_EQ(bytes.substr(294), std::string(80, '\0'));
}

TEST_F(ConfigFileTest, LoadCreatesANewFileInTheConfigurationDirectoryWhenNoneIsFound) {
  namespace fs = std::filesystem;
  Config().programs[0].command = "KEPT.EXE";  // the working values keep what they hold
  // The watch must exist before the load: the note has left the screen by the time LoadConfig
  // returns, so a look afterwards could not find it.
  ScreenWatch watch(run, "Creating New -> ");
  LoadConfig();
  EXPECT_EQ(run.ReadFile("Users Home/.config/zent/ZENT.CFG"), NewRecordBytes());
  EXPECT_FALSE(run.Exists("WORK/ZENT.CFG")) << "never in the current directory";
  // The new directories are the user's own.
  EXPECT_EQ(fs::status(run.ConfigDirectory()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(run.ConfigDirectory().parent_path()).permissions(), fs::perms::owner_all);
  ASSERT_FALSE(watch.Seen().empty()) << "no note during the pause";
  EXPECT_NE(watch.Seen().front().find(std::string("Creating New -> ") + kOwnConfig), std::string::npos)
      << watch.Seen().front();
  EXPECT_GE(run.script().ElapsedMs(), 1000);
  EXPECT_FALSE(OnScreen(run, "Creating New")) << run.Dump();
  EXPECT_EQ(Config().configPath, kOwnConfig);
  EXPECT_EQ(Config().programs[0].command, "KEPT.EXE");
  // The defaults went into the new file only. The working values stay as they were until a second
  // load reads that file, which is why this text is still empty here and "Not Defined!" below.
  EXPECT_EQ(Config().programs[1].helpLine, "");
  // The next load finds it there.
  LoadConfig();
  EXPECT_EQ(Config().programs[1].helpLine, "Not Defined!");
  EXPECT_EQ(Config().configPath, kOwnConfig);
}

TEST_F(ConfigFileTest, LoadReadsTheWorkingValuesSilently) {
  std::string reserved;
  // The bytes run from 0xA0 to 0xEF without a repeat, so a block that is shifted or cut cannot
  // compare equal.
  for (int i = 0; i < 80; ++i) reserved.push_back(static_cast<char>(0xA0 + i));
  // The texts are given in record order: command and help line of each entry in turn, then the
  // three menu texts.
  run.WriteFile("WORK/ZENT.CFG", RecordBytes({"EDIT.COM", "Edit a file", "ZENTCFG.EXE", "Configure", "", "Not Defined!",
                                              "[E]dit", "[C]onfigure", "NONE"},
                                             reserved));
  ScreenWatch watch(run, "ZENT.CFG");
  LoadConfig();
  EXPECT_TRUE(watch.Seen().empty()) << "loading shows nothing";
  // The load takes its second even when it has no note to show.
  EXPECT_GE(run.script().ElapsedMs(), 1000);
  const ConfigState& state = Config();
  EXPECT_EQ(state.configPath, "C:\\WORK\\ZENT.CFG");
  EXPECT_EQ(state.programs[0].command, "EDIT.COM");
  EXPECT_EQ(state.programs[0].helpLine, "Edit a file");
  EXPECT_EQ(state.programs[0].menuText, "[E]dit");
  EXPECT_EQ(state.programs[1].command, "ZENTCFG.EXE");
  EXPECT_EQ(state.programs[1].menuText, "[C]onfigure");
  EXPECT_EQ(state.programs[2].command, "");
  EXPECT_EQ(state.programs[2].helpLine, "Not Defined!");
  EXPECT_EQ(std::string(state.reserved.begin(), state.reserved.end()), reserved);
}

TEST_F(ConfigFileTest, LengthBytesAboveTheCapacityAreCut) {
  std::string bytes = NewRecordBytes();
  // The field has room for bytes 1 to 40. Trusting the 45 would run on into the first help line,
  // whose length byte sits at 41.
  bytes[0] = 45;  // command1: 45 > 40
  for (int i = 1; i <= 40; ++i) bytes[i] = static_cast<char>('A' + i % 26);
  // A length of 20 would cover bytes 247 to 266, while the next menu text begins at 262; only the
  // 15 bytes up to 261 belong to this one.
  bytes[246] = 20;  // menuText1: 20 > 15, the next field's bytes follow
  bytes.replace(247, 15, "ABCDEFGHIJKLMNO");
  run.WriteFile("WORK/ZENT.CFG", bytes);
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, bytes.substr(1, 40));
  EXPECT_EQ(Config().programs[0].menuText, "ABCDEFGHIJKLMNO");
}

TEST_F(ConfigFileTest, WriteBackKeepsTheReservedBlockAndCutsALongerFile) {
  std::string reserved(80, '\0');
  // Marking the first and the last byte shows that both ends of the block survive the load and the
  // write.
  reserved[0] = 'R';
  reserved[79] = '\xFF';
  std::string stored = RecordBytes({"OLD.EXE", "old help", "", "", "", "", "[O]ld", "", ""}, reserved);
  // The surplus tail must be gone after the write, which the exact size of 374 below checks.
  run.WriteFile("WORK/ZENT.CFG", stored + "extra bytes after the record");
  LoadConfig();
  Config().programs[0].command = "NEW.EXE";
  Config().programs[2].menuText = "[T]hird";
  Config().programs[2].helpLine = std::string(50, 'h');  // cut to 40 by the working value
  WriteConfig();
  std::string written = run.ReadFile("WORK/ZENT.CFG");
  ASSERT_EQ(written.size(), 374u);
  EXPECT_EQ(written.substr(0, 8), "\x07NEW.EXE");
  EXPECT_EQ(written.substr(41, 9), "\x08old help");
  // 0x28 is 40, the length after the cut, so the third help line fills its 41 bytes up to the
  // first menu text at 246.
  EXPECT_EQ(written.substr(205, 41), "\x28" + std::string(40, 'h'));
  EXPECT_EQ(written.substr(278, 8), "\x07[T]hird");
  EXPECT_EQ(written.substr(294), reserved);

  // Loading again gives what was written.
  Config().programs = {};
  // The entries were emptied just before, so the texts compared below can only have come from the
  // file.
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, "NEW.EXE");
  EXPECT_EQ(Config().programs[0].menuText, "[O]ld");
  EXPECT_EQ(Config().programs[2].menuText, "[T]hird");
  EXPECT_EQ(std::string(Config().reserved.begin(), Config().reserved.end()), reserved);
}

// Nothing is loaded first, so WriteConfig has to choose the place itself, create the directory and
// record the path in configPath.
TEST_F(ConfigFileTest, WriteWithoutAFileGoesToTheConfigurationDirectory) {
  Config().programs[0].command = "TOOL.EXE";
  ScreenWatch watch(run, "Writing Configuration: -> ");
  EXPECT_TRUE(WriteConfig());
  ASSERT_FALSE(watch.Seen().empty());
  EXPECT_NE(watch.Seen().front().find(std::string("Writing Configuration: -> ") + kOwnConfig), std::string::npos)
      << watch.Seen().front();
  EXPECT_GE(run.script().ElapsedMs(), 2000);
  EXPECT_FALSE(OnScreen(run, "Writing Configuration")) << run.Dump();
  EXPECT_EQ(Config().configPath, kOwnConfig);
  EXPECT_FALSE(run.Exists("WORK/ZENT.CFG"));
  std::string written = run.ReadFile("Users Home/.config/zent/ZENT.CFG");
  ASSERT_EQ(written.size(), 374u);
  EXPECT_EQ(written.substr(0, 9), "\x08TOOL.EXE");
  // Working values that were never loaded are empty, and so is what is written.
  EXPECT_EQ(written.substr(41, 1), std::string(1, '\0'));
}

TEST_F(ConfigFileTest, WriteRewritesTheFileLoadedAlongThePath) {
  std::filesystem::create_directories(run.root() / "TOOLS");
  run.WriteFile("TOOLS/ZENT.CFG", NewRecordBytes());
  SetDosPath("C:\\TOOLS");
  // This load finds the file along PATH, in a directory that is not the current one; the write
  // below has to go back to that same file.
  LoadConfig();
  ScreenWatch watch(run, "Writing Configuration: -> ");
  Config().programs[1].command = "PATHED.EXE";
  EXPECT_TRUE(WriteConfig());
  ASSERT_FALSE(watch.Seen().empty());
  EXPECT_NE(watch.Seen().front().find("Writing Configuration: -> C:\\TOOLS\\ZENT.CFG"), std::string::npos);
  EXPECT_FALSE(run.Exists("WORK/ZENT.CFG"));
  // With a file already in use elsewhere, the configuration directory is not even created.
  EXPECT_FALSE(std::filesystem::exists(run.ConfigDirectory()));
  // The second command starts after the first entry's two fields, 2 * 41 = 82, and 0x0A counts the
  // ten characters of the name.
  EXPECT_EQ(run.ReadFile("TOOLS/ZENT.CFG").substr(82, 11), "\x0APATHED.EXE");
}

TEST_F(ConfigFileTest, FileFailuresAreFatal) {
  // A file shorter than one record: read past the end.
  run.WriteFile("WORK/ZENT.CFG", NewRecordBytes().substr(0, 373));
  // One byte short of the 374 is enough to make the load fail.
  EXPECT_EQ(RunErrorCode([] { LoadConfig(); }), 100);

  // A read-only file loads (it is opened for reading only) but is not
  // written over, by root either.
  run.WriteFile("WORK/ZENT.CFG", RecordBytes({"RO.EXE", "", "", "", "", "", "", "", ""}));
  // This replaces the whole mode, so nobody keeps write permission. It has to come after WriteFile
  // has put the contents in place.
  std::filesystem::permissions(run.root() / "WORK" / "ZENT.CFG", std::filesystem::perms::owner_read);
  // A result of 0 means that the call ended without a run error.
  EXPECT_EQ(RunErrorCode([] { LoadConfig(); }), 0);
  EXPECT_EQ(Config().programs[0].command, "RO.EXE");
  Config().programs[0].command = "NEW.EXE";
  EXPECT_EQ(RunErrorCode([] { WriteConfig(); }), 5);
  EXPECT_EQ(run.ReadFile("WORK/ZENT.CFG"), RecordBytes({"RO.EXE", "", "", "", "", "", "", "", ""}));
}

// The names in a host directory, to see that no temporary file stays behind.
std::vector<std::string> NamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  // The iterator gives names in no fixed order, hence the sort below. Adding filename() to a
  // vector of strings relies on the path converting to std::string, as it does on POSIX systems.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ConfigFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
  std::string stored = RecordBytes({"OLD.EXE", "old help", "", "", "", "", "[O]ld", "", ""});
  run.WriteFile("WORK/ZENT.CFG", stored);
  LoadConfig();
  Config().programs[0].command = "NEW.EXE";
  {
    // Writes past 100 bytes come back short, as on a full disk.
    zent::testing::FileSizeLimit limit(100);
    // The limit of 100 lies below the record's 374 bytes, so the write breaks off partway. It is
    // confined to this block so that the later save has room again.
    EXPECT_EQ(RunErrorCode([] { WriteConfig(); }), 101);
  }
  // The stored bytes must still be complete, so the new record may not be written over the old one
  // before it is known to fit.
  EXPECT_EQ(run.ReadFile("WORK/ZENT.CFG"), stored);
  EXPECT_EQ(NamesIn(run.root() / "WORK"), std::vector<std::string>{"ZENT.CFG"});
  // Once the disk has room again the save works, and loading gives what was saved.
  WriteConfig();
  Config().programs = {};
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, "NEW.EXE");
}

TEST_F(ConfigFileTest, ALinkedFileKeepsItsLinkAndTheTargetItsMode) {
  namespace fs = std::filesystem;
  fs::create_directories(run.root() / "shared configs");
  run.WriteFile("shared configs/zent settings", NewRecordBytes());
  // The mode is set explicitly so that a target replaced by a newly created file with other
  // permissions would be noticed.
  fs::permissions(run.root() / "shared configs" / "zent settings", fs::perms(0640));
  // The relative target is resolved from WORK, where the link lies, and its name differs from
  // ZENT.CFG, so a write has to follow the link to reach it.
  fs::create_symlink("../shared configs/zent settings", run.root() / "WORK" / "ZENT.CFG");
  LoadConfig();
  Config().programs[1].command = "LINKED.EXE";
  WriteConfig();
  // Replacing the name ZENT.CFG itself would leave a plain file here and the shared one unchanged.
  EXPECT_TRUE(fs::is_symlink(run.root() / "WORK" / "ZENT.CFG"));
  EXPECT_EQ(run.ReadFile("shared configs/zent settings").substr(82, 11), "\x0ALINKED.EXE");
  // status() follows links and is given the target's own path, so this is the mode of the shared
  // file.
  EXPECT_EQ(fs::status(run.root() / "shared configs" / "zent settings").permissions(), fs::perms(0640));
  EXPECT_EQ(NamesIn(run.root() / "shared configs"), std::vector<std::string>{"zent settings"});
}

// A directory whose DOS path passes 255 characters: its ZENT.CFG loads and
// saves, and the path shown is whole.
TEST_F(ConfigFileTest, AFileDeeperThan255CharactersLoadsAndSaves) {
  std::string dos = "C:\\WORK";
  std::filesystem::path host = run.root() / "WORK";
  // Each level adds a backslash and eight characters: 7 + 28 * 9 = 259, past the limit, where 27
  // levels would reach only 250.
  for (int level = 1; level <= 28; ++level) {
    // Eight characters such as LEVEL001 and the closing null fill the buffer exactly.
    char name[9];
    std::snprintf(name, sizeof name, "LEVEL%03d", level);
    dos += std::string("\\") + name;
    host /= name;
  }
  std::filesystem::create_directories(host);
  std::ofstream(host / "ZENT.CFG", std::ios::binary) << RecordBytes({"DEEP.EXE", "", "", "", "", "", "", "", ""});
  ASSERT_EQ(platform::ChangeDir(dos), 0);
  ASSERT_GT(dos.size(), 255u);
  // A file in the current directory is located by its bare name, so the search does not depend on
  // the long path.
  EXPECT_EQ(LocateConfig(), "ZENT.CFG");
  LoadConfig();
  EXPECT_EQ(Config().programs[0].command, "DEEP.EXE");
  // The path kept for display is the full one, 259 + 9 = 268 characters.
  EXPECT_EQ(Config().configPath, dos + "\\ZENT.CFG");
  Config().programs[0].command = "DEEPER.EXE";
  EXPECT_TRUE(WriteConfig());
  // Reads the file back through its host path, independently of the DOS layer that wrote it.
  EXPECT_EQ(RecordBytes({"DEEPER.EXE", "", "", "", "", "", "", "", ""}), [&] {
    std::ifstream in(host / "ZENT.CFG", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
}

}  // namespace
}  // namespace zent::config
