// File attributes as DOS shows them on the host, checked as root (the owner
// write bit decides read-only whoever runs the program).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstring>
#include <filesystem>

#include "platform/dos/dos.h"
#include "support/scripted_run.h"

namespace zent::testing {
namespace {

namespace fs = std::filesystem;
using namespace platform::dosattr;

// DOS attributes are checked here in both directions: files prepared with host calls are read
// through the platform functions, and attributes set through those functions are looked up on the
// host. Read-only lives in the owner write bit, while hidden, system and archive are kept as
// hexadecimal text in the extended attribute user.DOSATTRIB. A file without that text counts as
// archive, so "none" is the expected state of a plain file. Each test needs a live ScriptedRun,
// whose root is where the bare DOS names are looked up.
std::string StoredAttrib(const fs::path& path) {
  char text[32];
  ssize_t length = getxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
  return length < 0 ? std::string("none") : std::string(text, static_cast<size_t>(length));
}

// Keeps the permission and set-ID bits and drops the file type.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Starts from 0xFF so that a call reporting success without filling in the value does not pass for
// a real result.
uint8_t AttrOf(const std::string& dosPath) {
  uint8_t attr = 0xFF;
  EXPECT_EQ(platform::GetFileAttr(dosPath, attr), 0) << dosPath;
  return attr;
}

TEST(DosAttributes, ReadFromModeNameAndExtendedAttribute) {
  ScriptedRun run;
  run.WriteFile("plain.txt", "");
  run.WriteFile("ro.txt", "");
  chmod((run.root() / "ro.txt").c_str(), 0444);
  run.WriteFile("rw-others.txt", "");
  chmod((run.root() / "rw-others.txt").c_str(), 0466);  // owner read only: read-only
  run.WriteFile(".hidden", "");
  run.WriteFile("system.sys", "");
  // The length 4 leaves out the terminating zero. 0x24 is archive 0x20 plus system 0x04.
  setxattr((run.root() / "system.sys").c_str(), "user.DOSATTRIB", "0x24", 4, 0);
  // Other programs may store more after the text; the text counts.
  run.WriteFile("samba.txt", "");
  // The literal holds a zero byte after "0x2", so the explicit length 7 is needed to store what
  // follows. Only hidden is expected back: a stored text without the archive bit overrides the
  // default.
  setxattr((run.root() / "samba.txt").c_str(), "user.DOSATTRIB", "0x2\0xyz", 7, 0);
  fs::create_directory(run.root() / "dir");
  struct Case {
    const char* path;
    uint8_t attr;
  };
  const Case cases[] = {
      {"PLAIN.TXT", kArchive},
      {"RO.TXT", kReadOnly | kArchive},
      {"RW-OTH~1.TXT", kReadOnly | kArchive},
      {"HIDDEN~1", kHidden | kArchive},
      {"SYSTEM.SYS", kSystem | kArchive},
      {"SAMBA.TXT", kHidden},
      {"DIR", kDirectory},
      {"C:\\", kDirectory},
  };
  for (const Case& c : cases) EXPECT_EQ(AttrOf(c.path), c.attr) << c.path;
  uint8_t attr = 0;
  // The error tells which part is missing: the file, its directory or the drive.
  EXPECT_EQ(platform::GetFileAttr("MISSING.TXT", attr), platform::doserr::kFileNotFound);
  EXPECT_EQ(platform::GetFileAttr("NODIR\\MISSING.TXT", attr), platform::doserr::kPathNotFound);
  EXPECT_EQ(platform::GetFileAttr("Q:\\X", attr), platform::doserr::kInvalidDrive);
}

TEST(DosAttributes, ReadOnlyIsSetThroughTheMode) {
  ScriptedRun run;
  run.WriteFile("a.txt", "");
  chmod((run.root() / "a.txt").c_str(), 0664);
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kReadOnly | kArchive), 0);
  EXPECT_EQ(ModeOf(run.root() / "a.txt"), 0444u);
  EXPECT_EQ(AttrOf("A.TXT"), kReadOnly | kArchive);
  EXPECT_EQ(StoredAttrib(run.root() / "a.txt"), "none");
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kArchive), 0);
  // Setting read-only cleared every write bit, and clearing it returns only the owner's: 0664
  // becomes 0444 and then 0644, so group write does not come back.
  EXPECT_EQ(ModeOf(run.root() / "a.txt"), 0644u);
  EXPECT_EQ(AttrOf("A.TXT"), kArchive);
  // A directory keeps its write bit.
  fs::create_directory(run.root() / "d");
  chmod((run.root() / "d").c_str(), 0755);
  ASSERT_EQ(platform::SetFileAttr("D", kReadOnly), 0);
  EXPECT_EQ(ModeOf(run.root() / "d"), 0755u);
}

TEST(DosAttributes, HiddenSystemAndArchiveGoToTheExtendedAttribute) {
  ScriptedRun run;
  run.WriteFile("a.txt", "");
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kHidden | kArchive), 0);
  EXPECT_EQ(StoredAttrib(run.root() / "a.txt"), "0x22");
  EXPECT_EQ(AttrOf("A.TXT"), kHidden | kArchive);
  // The new value replaces the old one entirely, so hidden and archive are gone and 0x4 remains.
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kSystem), 0);
  EXPECT_EQ(StoredAttrib(run.root() / "a.txt"), "0x4");
  EXPECT_EQ(AttrOf("A.TXT"), kSystem);
  // No attributes at all is not the plain state: without a stored value the file would read back
  // as archive.
  ASSERT_EQ(platform::SetFileAttr("A.TXT", 0), 0);
  EXPECT_EQ(AttrOf("A.TXT"), 0);
  // Back to a plain file: nothing stored any more.
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kArchive), 0);
  EXPECT_EQ(StoredAttrib(run.root() / "a.txt"), "none");
  EXPECT_EQ(AttrOf("A.TXT"), kArchive);
  // Read-only and hidden together: both kept, the stored text tells both.
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kReadOnly | kHidden | kArchive), 0);
  // 0x23 is archive 0x20, hidden 0x02 and read-only 0x01; the write bits in the mode agree with
  // it.
  EXPECT_EQ(StoredAttrib(run.root() / "a.txt"), "0x23");
  EXPECT_EQ(AttrOf("A.TXT"), kReadOnly | kHidden | kArchive);
  EXPECT_EQ(ModeOf(run.root() / "a.txt") & 0222u, 0u);
  // A read-only file takes a change of its other bits and stays read-only.
  ASSERT_EQ(platform::SetFileAttr("A.TXT", kReadOnly | kSystem), 0);
  EXPECT_EQ(AttrOf("A.TXT"), kReadOnly | kSystem);
  // The volume label bit cannot be given to a file.
  EXPECT_EQ(platform::SetFileAttr("A.TXT", kVolume), platform::doserr::kAccessDenied);
}

TEST(DosAttributes, AHiddenFileCreatedStaysOutOfPlainSearches) {
  ScriptedRun run;
  uint16_t handle = 0;
  ASSERT_EQ(platform::DosCreate("$ZENTSWP.$$$", kHidden, handle), 0);
  EXPECT_EQ(platform::DosClose(handle), 0);
  // Creation adds the archive bit to the hidden one that was asked for.
  EXPECT_EQ(AttrOf("$ZENTSWP.$$$"), kHidden | kArchive);
  platform::SearchRec rec;
  // A search with attribute 0 passes over the hidden file, the only one here; asking for kHidden
  // includes it.
  EXPECT_EQ(platform::FindFirst("*.*", 0, rec), platform::doserr::kNoMoreFiles);
  EXPECT_EQ(platform::FindFirst("*.*", kHidden, rec), 0);
  EXPECT_EQ(rec.name, "$ZENTSWP.$$$");
  // Created over with plain attributes, it is a plain file again.
  ASSERT_EQ(platform::DosCreate("$ZENTSWP.$$$", 0, handle), 0);
  platform::DosClose(handle);
  EXPECT_EQ(AttrOf("$ZENTSWP.$$$"), kArchive);
}

}  // namespace
}  // namespace zent::testing
