// Handles, rename and delete, directories, and the devices, with the DOS
// rules that hold even for root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "support/file_size_limit.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::doserr;
using platform::OpenMode;
using platform::SeekFrom;

// Reads from the handle's current position to the end, adding up pieces of at most seven bytes, so
// longer content takes several reads. An error code ends the loop just as a read of zero bytes
// does: a failing read gives back the text gathered so far, not a failure.
std::string ReadAll(uint16_t handle) {
  std::string text;
  char buffer[7];
  uint32_t done = 0;
  while (platform::DosRead(handle, buffer, sizeof buffer, done) == 0 && done > 0) text.append(buffer, done);
  return text;
}

// Hands back the DOS code and leaves the byte count in done. Callers need both, since a short
// write answers code 0 with a count below the text's length.
uint16_t Write(uint16_t handle, const std::string& text, uint32_t& done) {
  return platform::DosWrite(handle, text.data(), static_cast<uint32_t>(text.size()), done);
}

TEST(DosHandles, CreateWriteSeekReadTruncate) {
  ScriptedRun run;
  uint16_t handle = 0;
  uint32_t done = 0;
  ASSERT_EQ(platform::DosCreate("out.txt", 0, handle), 0);
  // DOS keeps handles 0 to 4 for the standard devices, so the first file gets 5 or higher.
  EXPECT_GE(handle, 5);
  EXPECT_EQ(Write(handle, "Hello, world", done), 0);
  EXPECT_EQ(done, 12u);
  uint64_t position = 0;
  // Offset 7 skips "Hello, ", which leaves the five bytes of "world" to read.
  EXPECT_EQ(platform::DosSeek(handle, 7, SeekFrom::kStart, position), 0);
  EXPECT_EQ(position, 7u);
  EXPECT_EQ(ReadAll(handle), "world");
  // Five back from the end of 12 bytes is 7. The read above had left the position at 12, so
  // without this seek the truncation would cut nothing.
  EXPECT_EQ(platform::DosSeek(handle, -5, SeekFrom::kEnd, position), 0);
  EXPECT_EQ(position, 7u);
  // Takes no length: the file ends at the current position, which keeps the seven bytes "Hello, ".
  EXPECT_EQ(platform::DosTruncate(handle), 0);
  EXPECT_EQ(platform::DosClose(handle), 0);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "Hello, ");
  // A closed number is refused by close and read alike, even for a read of zero bytes into no
  // buffer.
  EXPECT_EQ(platform::DosClose(handle), kInvalidHandle);
  EXPECT_EQ(platform::DosRead(handle, nullptr, 0, done), kInvalidHandle);
  // Created over: emptied.
  ASSERT_EQ(platform::DosCreate("OUT.TXT", 0, handle), 0);
  platform::DosClose(handle);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "");
}

TEST(DosHandles, OpenModesAndTheirRefusals) {
  ScriptedRun run;
  run.WriteFile("data.txt", "abc");
  run.WriteFile("locked.txt", "keep");
  // With no write bit set the file is read-only in the DOS sense. The host itself would still let
  // root write, so the refusal has to come from the mode bits.
  chmod((run.root() / "locked.txt").c_str(), 0444);
  // Without the owner read bit: unreadable for root as for everyone.
  run.WriteFile("Secret Notes.txt", "hidden");
  chmod((run.root() / "Secret Notes.txt").c_str(), 0200);
  fs::create_directory(run.root() / "dir");
  uint16_t handle = 0;
  struct Case {
    const char* path;
    OpenMode mode;
    uint16_t code;
  };
  // A missing last part of the path gives kFileNotFound, a missing directory before it
  // kPathNotFound. SECRET~1.TXT is the alias of "Secret Notes.txt"; with mode 0200 only the plain
  // write open succeeds, since reading and writing together needs the read bit too.
  const Case cases[] = {
      {"DATA.TXT", OpenMode::kRead, kOk},
      {"DATA.TXT", OpenMode::kReadWrite, kOk},
      {"LOCKED.TXT", OpenMode::kRead, kOk},
      {"LOCKED.TXT", OpenMode::kWrite, kAccessDenied},
      {"LOCKED.TXT", OpenMode::kReadWrite, kAccessDenied},
      {"DIR", OpenMode::kRead, kAccessDenied},
      {"MISSING.TXT", OpenMode::kRead, kFileNotFound},
      {"NODIR\\DATA.TXT", OpenMode::kRead, kPathNotFound},
      {"Q:DATA.TXT", OpenMode::kRead, kInvalidDrive},
      {"SECRET~1.TXT", OpenMode::kRead, kAccessDenied},
      {"SECRET~1.TXT", OpenMode::kReadWrite, kAccessDenied},
      {"SECRET~1.TXT", OpenMode::kWrite, kOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DosOpen(c.path, c.mode, handle), c.code) << c.path;
    // The variable is shared by all rows, and only an open that succeeded leaves a handle in it to
    // close.
    if (c.code == kOk) platform::DosClose(handle);
  }
  // A handle does only what it was opened for.
  uint32_t moved = 0;
  char byte = 0;
  ASSERT_EQ(platform::DosOpen("DATA.TXT", OpenMode::kRead, handle), kOk);
  EXPECT_EQ(Write(handle, "x", moved), kAccessDenied);
  platform::DosClose(handle);
  ASSERT_EQ(platform::DosOpen("DATA.TXT", OpenMode::kWrite, handle), kOk);
  EXPECT_EQ(platform::DosRead(handle, &byte, 1, moved), kAccessDenied);
  platform::DosClose(handle);
  // Opening for writing does not empty a file, unlike creating over it, and the refused write
  // changed nothing.
  EXPECT_EQ(run.ReadFile("data.txt"), "abc");
  // Root or not: a read-only file is not created over.
  EXPECT_EQ(platform::DosCreate("LOCKED.TXT", 0, handle), kAccessDenied);
  EXPECT_EQ(platform::DosCreate("DIR", 0, handle), kAccessDenied);
  EXPECT_EQ(platform::DosCreate("NODIR\\NEW.TXT", 0, handle), kPathNotFound);
  // No host file is made with a wildcard or a NUL in its name.
  EXPECT_EQ(platform::DosCreate("*.TXT", 0, handle), kPathNotFound);
  // The explicit length 7 counts five characters, the NUL and the "B". As a plain C string the
  // name would end at the NUL and be the valid A.TXT.
  EXPECT_EQ(platform::DosCreate(std::string_view("A.TXT\0B", 7), 0, handle), kPathNotFound);
  EXPECT_EQ(platform::MakeDir("DIR?"), kPathNotFound);
  EXPECT_EQ(platform::DosRename("LOCKED.TXT", "*.BAK"), kPathNotFound);
  // The four entries are data.txt, locked.txt, Secret Notes.txt and dir, so none of the refused
  // calls left anything behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(run.root()), fs::directory_iterator()), 4);
  EXPECT_EQ(run.ReadFile("locked.txt"), "keep");
  // Created read-only: the new handle writes, later opens for writing fail.
  ASSERT_EQ(platform::DosCreate("NEWRO.TXT", platform::dosattr::kReadOnly, handle), 0);
  uint32_t done = 0;
  EXPECT_EQ(Write(handle, "x", done), 0);
  EXPECT_EQ(done, 1u);
  platform::DosClose(handle);
  EXPECT_EQ(platform::DosOpen("NEWRO.TXT", OpenMode::kWrite, handle), kAccessDenied);
}

TEST(DosHandles, TheTableHoldsFifteenFiles) {
  ScriptedRun run;
  run.WriteFile("a.txt", "a");
  std::vector<uint16_t> handles;
  uint16_t handle = 0;
  while (platform::DosOpen("A.TXT", OpenMode::kRead, handle) == 0) handles.push_back(handle);
  // Five standard handles and fifteen files fill the 20 entries of a DOS process's default table.
  EXPECT_EQ(handles.size(), 15u);
  EXPECT_EQ(platform::DosOpen("A.TXT", OpenMode::kRead, handle), kTooManyOpenFiles);
  // The full table has to be noticed before the host file is made, or the refused create would
  // leave an empty B.TXT.
  EXPECT_EQ(platform::DosCreate("B.TXT", 0, handle), kTooManyOpenFiles);
  EXPECT_FALSE(run.Exists("B.TXT"));
  EXPECT_EQ(platform::DosDuplicate(handles[0], handle), kTooManyOpenFiles);
  // With one slot free in a full table, the next open has to reuse exactly this number.
  ASSERT_EQ(platform::DosClose(handles[3]), 0);
  EXPECT_EQ(platform::DosOpen("A.TXT", OpenMode::kRead, handle), 0);
  EXPECT_EQ(handle, handles[3]);
}

TEST(DosHandles, ADuplicateSharesThePosition) {
  ScriptedRun run;
  run.WriteFile("a.txt", "abcdef");
  uint16_t handle = 0, copy = 0;
  ASSERT_EQ(platform::DosOpen("A.TXT", OpenMode::kRead, handle), 0);
  ASSERT_EQ(platform::DosDuplicate(handle, copy), 0);
  EXPECT_NE(copy, handle);
  char buffer[3];
  uint32_t done = 0;
  // Moves the position both handles share to 3, so the copy goes on with "def" rather than "abc".
  platform::DosRead(handle, buffer, 3, done);
  // Closing one of the two leaves the file open for the other.
  platform::DosClose(handle);
  EXPECT_EQ(ReadAll(copy), "def");
  EXPECT_FALSE(platform::DosIsDevice(copy));
}

TEST(DosHandles, AFullDiskShowsAsAShortWrite) {
  ScriptedRun run;
  run.WriteFile("full", "");
  uint16_t handle = 0;
  ASSERT_EQ(platform::DosOpen("FULL", OpenMode::kWrite, handle), 0);
  // Only two of the four bytes of "data" fit under the limit. DOS reports this as success with a
  // smaller count, so a caller that checks the code alone misses it.
  FileSizeLimit full(2);
  // Starts at a value no write here can return, so a count left unset would show.
  uint32_t done = 99;
  EXPECT_EQ(Write(handle, "data", done), 0);
  EXPECT_EQ(done, 2u);
}

TEST(DosHandles, FileTimeIsTheModificationTimeInLocalTime) {
  ScriptedRun run;
  run.WriteFile("a.txt", "");
  // The fields are offsets: the year counts from 1900 and the month from 0, so 100, 0 and 2 mean 2
  // January 2000. The -1 leaves it to mktime to work out whether summer time applies.
  std::tm when{};
  when.tm_year = 100;  // 2000
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 0;
  when.tm_min = 15;
  when.tm_sec = 58;
  when.tm_isdst = -1;
  fs::last_write_time(run.root() / "a.txt",
                      fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&when))));
  uint16_t handle = 0, date = 0, time = 0;
  ASSERT_EQ(platform::DosOpen("A.TXT", OpenMode::kRead, handle), 0);
  ASSERT_EQ(platform::DosGetFileTime(handle, date, time), 0);
  // A DOS date packs the years since 1980 above bit 9, the month above bit 5 and the day below:
  // 2000 gives 20, so the word is 10240 + 32 + 2 = 10274.
  EXPECT_EQ(date, (20 << 9) | (1 << 5) | 2);
  // Seconds are stored halved to fit five bits: 58 becomes 29, and 15 minutes add 480, which makes
  // 509. An odd second would lose its last bit.
  EXPECT_EQ(time, (0 << 11) | (15 << 5) | 29);
}

TEST(DosDevices, ThePrinterAppendsToItsHostFile) {
  ScriptedRun run(InDriveRoot());
  // Lies beside the run's root, not in it, so output to the printer cannot be mistaken for a file
  // made on the drive.
  fs::path printer = run.root().parent_path() / "lpt1.out";
  { std::ofstream(printer) << "before\n"; }
  // Case, a trailing colon and a drive with a directory in front make no difference: each spelling
  // reaches the printer.
  for (const char* name : {"LPT1", "prn", "lpt1:", "PRN:", "C:\\WORK\\LPT1"}) {
    uint16_t handle = 0;
    ASSERT_EQ(platform::DosOpen(name, OpenMode::kWrite, handle), 0) << name;
    EXPECT_TRUE(platform::DosIsDevice(handle));
    uint16_t info = 0;
    ASSERT_EQ(platform::DosGetDeviceInfo(handle, info), 0);
    // Bit 0x80 of the information word marks a device; a file has it clear.
    EXPECT_EQ(info & 0x80, 0x80);
    // Bit 0x20 asks for raw mode. DOS takes the word back with its high byte zero, hence the mask.
    EXPECT_EQ(platform::DosSetDeviceInfo(handle, (info & 0xFF) | 0x20), 0);
    platform::DosGetDeviceInfo(handle, info);
    EXPECT_EQ(info & 0xA0, 0xA0);
    uint32_t done = 0;
    EXPECT_EQ(Write(handle, std::string(name) + "\r\n", done), 0);
    platform::DosClose(handle);
  }
  std::ifstream in(printer);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each pass opens and closes the printer anew, so the kept first line and the order show that
  // opening appends and never empties.
  EXPECT_EQ(all, "before\nLPT1\r\nprn\r\nlpt1:\r\nPRN:\r\nC:\\WORK\\LPT1\r\n");
  EXPECT_FALSE(run.Exists("LPT1"));
}

// A device name with an extension is an ordinary file: created, found,
// opened and written like any other, the printer untouched.
TEST(DosDevices, NamesWithAnExtensionAreFiles) {
  ScriptedRun run(InDriveRoot());
  fs::path printer = run.root().parent_path() / "lpt1.out";
  run.WriteFile("nul.txt", "kept");
  // Each name is also written as its file's content, so the checks below show which create reached
  // which host file.
  for (const char* name : {"NUL.TXT", "con.txt", "LPT1.TXT", "prn.log", "C:\\Lpt1.Doc"}) {
    uint16_t handle = 0;
    ASSERT_EQ(platform::DosCreate(name, 0, handle), 0) << name;
    EXPECT_FALSE(platform::DosIsDevice(handle)) << name;
    uint32_t done = 0;
    EXPECT_EQ(Write(handle, name, done), 0);
    EXPECT_EQ(done, std::string(name).size());
    platform::DosClose(handle);
    platform::SearchRec rec;
    EXPECT_EQ(platform::FindFirst(name, 0, rec), 0) << name;
  }
  // An existing host file keeps its spelling when created over, and "kept" is gone. The names that
  // are new are made in upper case, as CON.TXT from con.txt.
  EXPECT_EQ(run.ReadFile("nul.txt"), "NUL.TXT");
  EXPECT_EQ(run.ReadFile("CON.TXT"), "con.txt");
  EXPECT_EQ(run.ReadFile("LPT1.TXT"), "LPT1.TXT");
  EXPECT_EQ(run.ReadFile("PRN.LOG"), "prn.log");
  EXPECT_EQ(run.ReadFile("LPT1.DOC"), "C:\\Lpt1.Doc");
  EXPECT_FALSE(fs::exists(printer));
}

TEST(DosDevices, APrinterThatDoesNotOpenIsNotReady) {
  ScriptedRun run(InDriveRoot());
  fs::path printer = run.root().parent_path() / "lpt1.out";
  fs::create_directory(printer);  // cannot be opened for writing
  uint16_t handle = 0;
  // Opening succeeds although the host path cannot be opened; the trouble first shows in the
  // write, as code 0 with no bytes taken.
  ASSERT_EQ(platform::DosOpen("LPT1", OpenMode::kWrite, handle), 0);
  uint32_t done = 99;
  EXPECT_EQ(Write(handle, "\x1b<", done), 0);
  EXPECT_EQ(done, 0u);
  // Once the device is there, the next write goes through.
  fs::remove(printer);
  // The same handle is used again: the failed write did not spoil it, and the host file is opened
  // by this later write.
  EXPECT_EQ(Write(handle, "\x1b<", done), 0);
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(fs::file_size(printer), 2u);
}

// Without a configured printer path: ZENT_LPT1, else /dev/lp0, which is
// never made as a file when there is no such device.
TEST(DosDevices, ThePrinterPathComesFromTheSettingElseTheDevice) {
  ScriptedRun run;  // for its temporary directory
  fs::path target = run.root() / "printer.txt";
  platform::MachineConfig config;
  config.drives['C'] = run.root().string();
  // Builds a new machine for each call, so nothing carries over from one printer setting to the
  // next. A failing ASSERT_EQ returns without a value, so the lambda has to be void and gives the
  // count back through done.
  auto writeThroughPrinter = [&](uint32_t& done) {
    platform::Machine machine(std::make_unique<platform::ScriptedHost>(), config);
    platform::MachineScope scope(machine);
    uint16_t handle = 0;
    ASSERT_EQ(platform::DosOpen("LPT1", OpenMode::kWrite, handle), 0);
    EXPECT_EQ(Write(handle, "page", done), 0);
  };
  uint32_t done = 0;
  setenv("ZENT_LPT1", target.c_str(), 1);
  writeThroughPrinter(done);
  // The environment belongs to the whole process: left set, it would decide the second half of
  // this test and reach later ones.
  unsetenv("ZENT_LPT1");
  EXPECT_EQ(done, 4u);
  EXPECT_EQ(run.ReadFile("printer.txt"), "page");
  // Where a real printer device exists the test ends here, before a page is sent to it.
  if (fs::exists("/dev/lp0")) return;
  writeThroughPrinter(done);
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(fs::exists("/dev/lp0"));
}

TEST(DosDevices, NulSwallowsEverything) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_EQ(platform::DosCreate("nul", 0, handle), 0);
  EXPECT_TRUE(platform::DosIsDevice(handle));
  uint32_t done = 0;
  EXPECT_EQ(Write(handle, "gone", done), 0);
  // Writes count as complete, while a read returns no bytes at once, as at the end of a file.
  EXPECT_EQ(done, 4u);
  char buffer[4];
  EXPECT_EQ(platform::DosRead(handle, buffer, 4, done), 0);
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(run.Exists("NUL"));
  // The name is known as a device, so the answer is a refusal and not kFileNotFound.
  EXPECT_EQ(platform::DosDelete("NUL"), kAccessDenied);
}

TEST(DosFileOperations, DeleteKeepsTheDosRules) {
  ScriptedRun run;
  run.WriteFile("a.txt", "");
  run.WriteFile("locked.txt", "");
  chmod((run.root() / "locked.txt").c_str(), 0444);
  // Without the owner read bit: unreadable for root as for everyone.
  run.WriteFile("Secret Notes.txt", "hidden");
  chmod((run.root() / "Secret Notes.txt").c_str(), 0200);
  fs::create_directory(run.root() / "dir");
  struct Case {
    const char* path;
    uint16_t code;
  };
  // Delete does not expand wildcards: "*.TXT" is not found although a.txt is still there to match
  // it. That row therefore has to stay before the one deleting a.txt.
  const Case cases[] = {{"LOCKED.TXT", kAccessDenied},   {"DIR", kAccessDenied},   {"MISSING", kFileNotFound},
                        {"NODIR\\A.TXT", kPathNotFound}, {"*.TXT", kFileNotFound}, {"a.txt", kOk}};
  for (const Case& c : cases) EXPECT_EQ(platform::DosDelete(c.path), c.code) << c.path;
  EXPECT_TRUE(run.Exists("locked.txt"));
  EXPECT_FALSE(run.Exists("a.txt"));
}

TEST(DosFileOperations, RenameNeverReplaces) {
  RunOptions options;
  options.extraDrives = {'D'};
  ScriptedRun run(options);
  run.WriteFile("meeting notes.txt", "notes");
  run.WriteFile("other.txt", "other");
  run.WriteFile("locked.txt", "locked");
  chmod((run.root() / "locked.txt").c_str(), 0444);
  // Without the owner read bit: unreadable for root as for everyone.
  run.WriteFile("Secret Notes.txt", "hidden");
  chmod((run.root() / "Secret Notes.txt").c_str(), 0200);
  fs::create_directory(run.root() / "dir");
  struct Case {
    const char* from;
    const char* to;
    uint16_t code;
  };
  // The rows run in order on one tree. LOCKED.TXT has to be in place for the first refusal, and
  // moves into DIR before DIR becomes FOLDER. A read-only file may be moved, but not replaced.
  // Even a rename of OTHER.TXT to itself is refused, as the target exists.
  const Case cases[] = {
      {"OTHER.TXT", "LOCKED.TXT", kAccessDenied},
      {"OTHER.TXT", "other.txt", kAccessDenied},
      {"MISSING.TXT", "NEW.TXT", kFileNotFound},
      {"NODIR\\X", "NEW.TXT", kPathNotFound},
      {"OTHER.TXT", "NODIR\\NEW.TXT", kPathNotFound},
      {"OTHER.TXT", "D:\\OTHER.TXT", kNotSameDevice},
      {"MEETIN~1.TXT", "notes.txt", kOk},
      {"LOCKED.TXT", "DIR\\LOCKED.TXT", kOk},
      {"DIR", "FOLDER", kOk},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DosRename(c.from, c.to), c.code) << c.from << " -> " << c.to;
  EXPECT_EQ(run.ReadFile("NOTES.TXT"), "notes");
  EXPECT_EQ(run.ReadFile("other.txt"), "other");
  EXPECT_EQ(run.ReadFile("FOLDER/LOCKED.TXT"), "locked");
  EXPECT_FALSE(run.Exists("meeting notes.txt"));
}

TEST(DosFileOperations, RenameAcrossHostFileSystemsIsRefused) {
  ScriptedRun run;
  struct stat here {
  }, shm{};
  // Different st_dev values mean different file systems; without two of them the refusal cannot be
  // brought about.
  if (stat("/dev/shm", &shm) != 0 || stat(run.root().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  char tmpl[] = "/dev/shm/zent-dos-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  // The link puts a directory of the other file system below drive C, so both names share a DOS
  // drive while no host rename can join them.
  fs::create_directory_symlink(tmpl, run.root() / "other");
  run.WriteFile("a.txt", "a");
  // Refused rather than carried out as a copy and a delete, so the source stays.
  EXPECT_EQ(platform::DosRename("A.TXT", "OTHER\\A.TXT"), kNotSameDevice);
  EXPECT_TRUE(run.Exists("a.txt"));
  // The directory lies outside the run's own tree and has to be removed here.
  fs::remove_all(tmpl);
}

TEST(DosDirectories, MakeAndRemoveKeepTheDosRules) {
  ScriptedRun run(InDriveRoot());
  run.WriteFile("full/a.txt", "");
  run.WriteFile("file.txt", "");
  fs::create_directory(run.root() / "here");
  fs::create_directory(run.root() / "empty");
  // The relative rows below, NEW and ".", depend on this directory.
  ASSERT_EQ(platform::ChangeDir("HERE"), 0);
  struct Case {
    uint16_t (*operation)(std::string_view);
    const char* path;
    uint16_t code;
  };
  // Order matters: NEW is made before it is removed. The current directory is refused under its
  // full path and as "." alike. Removing a missing directory or a plain file gives kPathNotFound,
  // where DosDelete answers kFileNotFound for a missing file.
  const Case cases[] = {
      {platform::MakeDir, "\\FULL", kAccessDenied},
      {platform::MakeDir, "\\FILE.TXT", kAccessDenied},
      {platform::MakeDir, "\\NODIR\\X", kPathNotFound},
      {platform::MakeDir, "NEW", kOk},
      {platform::RemoveDir, "\\FULL", kAccessDenied},
      {platform::RemoveDir, "\\HERE", kCurrentDirectory},
      {platform::RemoveDir, ".", kCurrentDirectory},
      {platform::RemoveDir, "\\MISSING", kPathNotFound},
      {platform::RemoveDir, "\\FILE.TXT", kPathNotFound},
      {platform::RemoveDir, "\\EMPTY", kOk},
      {platform::RemoveDir, "NEW", kOk},
  };
  for (const Case& c : cases) EXPECT_EQ(c.operation(c.path), c.code) << c.path;
  EXPECT_TRUE(fs::exists(run.root() / "full"));
  EXPECT_FALSE(fs::exists(run.root() / "empty"));
  EXPECT_FALSE(fs::exists(run.root() / "here" / "NEW"));
}

TEST(DosErrors, HostErrorsBecomeDosCodes) {
  // ENOENT always becomes kFileNotFound here, so a service that reports kPathNotFound for a
  // missing directory has to tell the two apart itself. EEXIST and ENOTEMPTY share kAccessDenied,
  // the code the directory rows above expect for FULL.
  const std::pair<int, uint16_t> cases[] = {
      {ENOENT, kFileNotFound}, {ENOTDIR, kPathNotFound},      {EMFILE, kTooManyOpenFiles}, {EACCES, kAccessDenied},
      {EPERM, kAccessDenied},  {EROFS, kAccessDenied},        {EEXIST, kAccessDenied},     {ENOTEMPTY, kAccessDenied},
      {EXDEV, kNotSameDevice}, {ENAMETOOLONG, kPathNotFound}, {EBADF, kInvalidHandle},
  };
  for (auto [err, code] : cases) EXPECT_EQ(platform::DosErrorFromErrno(err), code) << err;
}

}  // namespace
}  // namespace zent::testing
