// Copies and moves into directories over real files: each file keeps its own
// host name and never lands on another file through an alias, is never more
// open than its source, a move is a host rename wherever the host can
// rename, and holes stay holes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_manager_test_support.h"
#include "filemgr/copy_engine.h"
#include "support/file_size_limit.h"

namespace zent::filemgr::testing {
namespace {

namespace fs = std::filesystem;

// The tests run copies and moves against real host directories, then compare names, contents,
// modes, inodes and block counts with what was there before. The drive letter of a destination
// settles the host file system: C and D lie on the run's own, E is mapped to a directory found on
// another. Sources are examined before the file manager starts, since a move leaves nothing behind
// to compare with. What is expected follows from that: a move within one file system keeps the
// inode, while a copy or a move across file systems creates a new file.
std::set<std::string> HostNames(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

// A failed stat is reported but does not stop the test; the caller then gets a structure of zeros.
struct stat StatOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info;
}

// The mask can be read only by setting it, so it is zero for a moment and then put back. It
// belongs to the whole process, so no other thread should create files meanwhile.
mode_t Umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// A directory of this test's own on a host file system other than the one
// the runs' temporary directories are on.
class OtherFileSystemDirectory {
 public:
  // Takes the first candidate that exists, has a device number other than the temporary
  // directory's, and is writable. mkdtemp replaces the six X's in the string itself, so tmpl holds
  // the real name afterwards. When no candidate serves, path_ stays empty, and the tests must
  // check for that before using it.
  OtherFileSystemDirectory() {
    dev_t runs = StatOf(fs::temp_directory_path()).st_dev;
    for (const char* candidate : {"/dev/shm", "/run", "/var/tmp"}) {
      struct stat info {};
      if (stat(candidate, &info) != 0 || info.st_dev == runs || access(candidate, W_OK) != 0) continue;
      std::string tmpl = std::string(candidate) + "/Zent Other FS XXXXXX";
      if (mkdtemp(tmpl.data()) == nullptr) continue;
      path_ = tmpl;
      return;
    }
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~OtherFileSystemDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct SourceFile {
  const char* name;
  mode_t mode;
  const char* content;
};

// MEETIN~1.TXT and BUDGET~1.XLS here, as "meeting notes.txt" and "Budget
// 2023.xls" are in every target directory; data.tar.gz stands there too.
const SourceFile kSources[] = {
    {"meeting minutes.txt", 0600, "minutes"},
    {"Budget 2024.xls", 0640, "2024"},
    {"Quarterly Report 2024.txt", 0644, "report"},
    {"R\xC3\xA9sum\xC3\xA9.txt", 0644, "cv"},
    {"data.tar.gz", 0644, "archive"},
    {"run.sh", 0755, "#!/bin/sh\n"},
    {"setuid tool", 04755, "tool"},
    {"big.dat", 0644, "big"},
};
// Only data.tar.gz is also a source name, so it alone may be replaced. The other two must keep
// their contents: a copy written through a shared alias would land on one of them.
const std::map<std::string, std::string> kAlreadyThere = {
    {"meeting notes.txt", "notes"}, {"Budget 2023.xls", "2023"}, {"data.tar.gz", "old"}};
// Tighter than the 0644 of the source data.tar.gz, so a mode taken over from the source would
// show.
constexpr mode_t kOldTargetMode = 0600;  // of data.tar.gz in the target

// Selects the target path of a case and decides whether a move must be a rename.
enum class Where { kSameDirectoryTree, kOtherDriveLetter, kOtherFileSystem };

TEST(WrittenNames, CopiesAndMovesKeepNamesAndModesAndNeverLandOnAnotherFile) {
  struct Case {
    const char* what;
    char item;
    const char* destination;
    Where where;
    const char* note;  // one progress note shown, or empty
  } cases[] = {
      {"copy into a directory of the drive", 'c', "C:\\WORK_F~2\\DEST_N~1\\", Where::kSameDirectoryTree,
       "Copying meeting minutes.txt => C:\\WORK_F~2\\DEST_N~1\\meeting minutes.txt"},
      {"copy with '/' as the separator", 'c', "dest notes/", Where::kSameDirectoryTree,
       "Copying R\xC3\xA9sum\xC3\xA9.txt => DEST NOTES/R\xC3\xA9sum\xC3\xA9.txt"},
      {"copy into a directory named without a separator", 'c', "C:\\WORK_F~2\\DEST_N~1", Where::kSameDirectoryTree,
       "Copying run.sh => C:\\WORK_F~2\\DEST_N~1\\run.sh"},
      {"copy to another drive letter", 'c', "D:\\", Where::kOtherDriveLetter, "Copying big.dat => D:\\big.dat"},
      {"copy to another file system", 'c', "E:\\", Where::kOtherFileSystem, ""},
      {"move within the drive", 'm', "C:\\WORK_F~2\\DEST_N~1\\", Where::kSameDirectoryTree,
       "Moving Budget 2024.xls => C:\\WORK_F~2\\DEST_N~1\\Budget 2024.xls"},
      {"move to another drive letter of the same file system", 'm', "D:/", Where::kOtherDriveLetter, ""},
      {"move to another file system", 'm', "E:\\", Where::kOtherFileSystem, ""},
  };
  OtherFileSystemDirectory other;
  ASSERT_FALSE(other.path().empty()) << "no writable directory on another host file system";
  const mode_t mask = Umask();
  for (const Case& c : cases) {
    RunOptions options;
    options.extraDrives = {'D'};
    // Gives "c/1" or "m/1" for the cases on the other file system and "c/0" or "m/0" for the rest.
    // Several cases share a path, so it is emptied before each one.
    fs::path otherRoot = other.path() / std::string(1, c.item) / std::to_string(c.where == Where::kOtherFileSystem);
    fs::remove_all(otherRoot);
    fs::create_directories(otherRoot);
    options.hostDrives['E'] = otherRoot.string();
    ScriptedRun run(options);
    ui::SaveCursorShape();
    fs::path target = c.where == Where::kSameDirectoryTree  ? run.root() / "Dest Notes"
                      : c.where == Where::kOtherDriveLetter ? run.DrivePath('D')
                                                            : otherRoot;
    fs::create_directories(target);
    for (const auto& [name, content] : kAlreadyThere) {
      std::ofstream(target / name) << content;
      // Modes are set explicitly because those of newly created files depend on the umask.
      fs::permissions(target / name, fs::perms(name == "data.tar.gz" ? kOldTargetMode : 0644));
    }
    std::map<std::string, struct stat> before;
    for (const SourceFile& file : kSources) {
      run.WriteFile(file.name, file.content);
      // chmod ignores the umask, so the sources get exactly the listed modes. It comes after the
      // content is written, as a write can clear the set-user-ID bit of "setuid tool".
      ASSERT_EQ(chmod((run.root() / file.name).c_str(), file.mode), 0);
      before[file.name] = StatOf(run.root() / file.name);
    }
    // One blank per source, eight in all, tags the whole set.
    run.script().Type(std::string(1, c.item)).Type(std::string(std::size(kSources), ' ')).Key(keys::kEnter);
    run.script().Type(c.destination).Key(keys::kEnter).Type("q");
    FileManager();
    EXPECT_TRUE(run.script().ScriptEmpty()) << c.what << "\n" << run.Dump();
    EXPECT_FALSE(run.script().Showed("ERROR")) << c.what << "\n" << run.Dump();
    if (*c.note) {
      EXPECT_TRUE(run.script().Showed(c.note)) << c.what << ": " << c.note;
    }

    // Exactly the files that were there and the sources under their own names.
    std::set<std::string> expected;
    for (const auto& entry : kAlreadyThere) expected.insert(entry.first);
    for (const SourceFile& file : kSources) expected.insert(file.name);
    // Comparing the whole set, ten names here, also catches a leftover temporary file or a file
    // stored under its alias.
    EXPECT_EQ(HostNames(target), expected) << c.what;
    for (const auto& [name, content] : kAlreadyThere)
      if (name != "data.tar.gz") {
        EXPECT_EQ(run.ReadFile((target / name).string()), content) << c.what << ": " << name;
      }
    // Drive D counts as a rename too: another letter, but the same host file system.
    bool renamed = c.item == 'm' && c.where != Where::kOtherFileSystem;
    for (const SourceFile& file : kSources) {
      std::string what = std::string(c.what) + ": " + file.name;
      EXPECT_EQ(run.ReadFile((target / file.name).string()), file.content) << what;
      struct stat after = StatOf(target / file.name);
      const struct stat& source = before[file.name];
      mode_t mode = after.st_mode & 07777;
      // This comes before the rename branch because it holds for moves as well: the replaced
      // file's 0600 stays, even where a plain rename would have brought the source's 0644.
      if (std::string(file.name) == "data.tar.gz") {
        EXPECT_EQ(mode, kOldTargetMode) << what << ": the old target's mode";
      } else if (renamed) {
        // An equal inode number shows that the file itself was moved and not written anew.
        EXPECT_EQ(after.st_ino, source.st_ino) << what << ": a rename";
        EXPECT_EQ(mode, file.mode) << what;
        EXPECT_EQ(after.st_mtim.tv_sec, source.st_mtim.tv_sec) << what;
      } else {
        // With a umask of 022, 04755 becomes 0755: the mask 0777 drops the set-user-ID bit, and
        // owner write is already there. With 077, 0644 becomes 0600.
        EXPECT_EQ(mode, ((file.mode & 0777) | S_IWUSR) & ~mask) << what << ": never more open than the source";
      }
      if (c.item == 'c') {
        EXPECT_EQ(run.ReadFile(file.name), file.content) << what << ": the source stays";
        EXPECT_EQ(StatOf(run.root() / file.name).st_mode & 07777, file.mode) << what;
      } else {
        EXPECT_FALSE(run.Exists(file.name)) << what << ": the source is gone";
      }
    }
  }
}

TEST(WrittenNames, AMoveToAFullDiskOfAnotherFileSystemKeepsTheSource) {
  OtherFileSystemDirectory other;
  ASSERT_FALSE(other.path().empty()) << "no writable directory on another host file system";
  RunOptions options;
  options.hostDrives['E'] = other.path().string();
  ScriptedRun run(options);
  ui::SaveCursorShape();
  // 102400 bytes, above the limit of 65536 set below, while small.txt fits easily.
  std::string big(100 * 1024, 'b');
  run.WriteFile("Big Report.txt", big);
  run.WriteFile("small.txt", "small");
  run.script().Type("m").Type("  ").Key(keys::kEnter).Type("E:\\").Key(keys::kEnter);
  run.script().Key(keys::kEnter).Type("q");  // closes the error of the big file
  {
    // The limit lasts for this block only, so the checks afterwards run without it.
    zent::testing::FileSizeLimit limit(64 * 1024);
    FileManager();
  }
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_TRUE(run.script().Showed("\"ERROR\" Moving Big Report.txt => E:\\ ")) << run.Dump();
  EXPECT_TRUE(run.script().Showed("TYPE: Disk Read/Write"));
  EXPECT_EQ(run.ReadFile("Big Report.txt"), big) << "the source stays when its copy failed";
  // The failed copy leaves nothing in the target, and the small file tagged after it still
  // arrives.
  EXPECT_EQ(HostNames(other.path()), std::set<std::string>{"small.txt"}) << "no partial or temporary file";
  EXPECT_EQ(run.ReadFile((other.path() / "small.txt").string()), "small");
  EXPECT_FALSE(run.Exists("small.txt"));
}

// CopyFile is called directly here, with no keys or screen involved. The second size lies beyond
// 32 bits, so offsets cut to that width would fail as well.
TEST(WrittenNames, SparseFilesStaySparse) {
  struct Case {
    const char* what;
    off_t size;
    std::vector<off_t> dataAt;  // 4 KiB written at each
  } cases[] = {
      {"100 MiB with 4 KiB of data", off_t{100} << 20, {0}},
      {"4 GiB + 1 with data at both ends", (off_t{4} << 30) + 1, {0, (off_t{4} << 30) - 4096}},
  };
  for (const Case& c : cases) {
    ScriptedRun run;
    ui::SaveCursorShape();
    fs::create_directories(run.root() / "Out");
    std::string block(4096, 'd');
    {
      int fd = open((run.root() / "SPARSE.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      for (off_t at : c.dataAt) ASSERT_EQ(pwrite(fd, block.data(), block.size(), at), 4096);
      // Extending the file this way writes no data, so everything outside the blocks above is a
      // hole.
      ASSERT_EQ(ftruncate(fd, c.size), 0);
      close(fd);
    }
    ASSERT_TRUE(CopyFile("SPARSE.DAT", "OUT\\")) << c.what << " " << FailureKind().str();
    fs::path copy = run.root() / "Out" / "SPARSE.DAT";
    struct stat info = StatOf(copy);
    EXPECT_EQ(info.st_size, c.size) << c.what;
    // st_blocks counts units of 512 bytes. At most 8 KiB is data, so 256 KiB leaves room for the
    // file system's rounding yet is far below a fully written 100 MiB.
    EXPECT_LE(info.st_blocks * 512, 256 * 1024) << c.what << ": the holes stay holes";
    int fd = open(copy.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (off_t at : c.dataAt) {
      std::string read(4096, '\0');
      EXPECT_EQ(pread(fd, read.data(), read.size(), at), 4096) << c.what;
      EXPECT_EQ(read, block) << c.what << " at " << at;
    }
    char last = 'x';
    // In the 4 GiB + 1 case the last data block ends at 4294967296, so the byte at that offset
    // belongs to a hole and must read as zero. Starting from 'x' shows that it was really read.
    EXPECT_EQ(pread(fd, &last, 1, c.size - 1), 1) << c.what;
    EXPECT_EQ(last, '\0') << c.what;
    close(fd);
  }
}

}  // namespace
}  // namespace zent::filemgr::testing
