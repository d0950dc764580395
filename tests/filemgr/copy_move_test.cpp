// The Copy and Move items over real files: directory and file destinations,
// the errors of each file, the fallback of a move, a full disk, and a target
// that is the source itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "file_manager_test_support.h"
#include "platform/dos/dos.h"
#include "support/file_size_limit.h"
#include "toolkit/window_stack.h"

namespace zent::filemgr::testing {
namespace {

namespace fs = std::filesystem;

using CopyMoveTest = FileManagerTest;

// The three space presses tag A, B and C in turn, as each press moves the bar on. B fails in the
// middle of the batch, so the test shows both that the files before and after it are copied and
// that a read-only target keeps its contents.
TEST_F(CopyMoveTest, CopiesTaggedFilesIntoADirectoryAndNamesTheDirectoryInErrors) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("B.TXT", "beta");
  run.WriteFile("C.TXT", std::string(25000, 'c'));  // more than one block
  fs::create_directory(run.root() / "BACKUP");
  run.WriteFile("BACKUP/B.TXT", "old");
  // Without owner write the host file counts as read-only, so creating it anew is refused. This
  // must come after the WriteFile that fills it with "old".
  fs::permissions(run.root() / "BACKUP/B.TXT", fs::perms::owner_write, fs::perm_options::remove);
  run.script().Type("c").Type("   ").Key(keys::kEnter).Type("c:\\work_f~2\\backup\\").Key(keys::kEnter);
  run.script().Key(keys::kEnter);  // closes the error of B.TXT
  run.script().Type("q");
  RunFileManager();
  EXPECT_EQ(run.ReadFile("BACKUP/A.TXT"), "alpha");
  EXPECT_EQ(run.ReadFile("BACKUP/B.TXT"), "old") << "a read-only target cannot be created over";
  EXPECT_EQ(run.ReadFile("BACKUP/C.TXT"), std::string(25000, 'c')) << "the file after the failure is copied";
  EXPECT_EQ(run.ReadFile("A.TXT"), "alpha");
  EXPECT_TRUE(Showed("Copying A.TXT => C:\\WORK_F~2\\BACKUP\\A.TXT"));
  // The error gives the destination as it was entered, without the file name added to it. The
  // blank after the last backslash in the expected text checks that, while the progress note above
  // has the full target path.
  EXPECT_TRUE(Showed("\"ERROR\" Copying B.TXT => C:\\WORK_F~2\\BACKUP\\ ")) << run.Dump();
  EXPECT_TRUE(Showed("TYPE: File Creation"));
  EXPECT_TRUE(Showed("Files Tagged: 3"));
  EXPECT_EQ(CountField(), "0");
}

// Names come back in tagging order, so B.TXT is copied to X.TXT first and A.TXT then replaces it,
// leaving "alpha".
TEST_F(CopyMoveTest, CopyingTwoFilesToOneNameLeavesTheOneFetchedLast) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("B.TXT", "beta");
  // Tag B.TXT first, then A.TXT: A.TXT is fetched last.
  run.script().Type("c").Type("b").Type(" ").Key(keys::kHome).Type(" ").Key(keys::kEnter);
  run.script().Type("x.txt").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_EQ(run.ReadFile("X.TXT"), "alpha");
  EXPECT_LT(FrameShowing("Copying B.TXT => X.TXT"), FrameShowing("Copying A.TXT => X.TXT"));
  // The last note is gone with the file manager: no stale box is left for
  // the caller's next dialog to restore over its own screen.
  EXPECT_EQ(toolkit::WindowDepth(), 0);
}

// Copy looks at whether the destination is an existing directory, so the final backslash may be
// left out and each file name is still joined to it with one. Move is stricter: see
// MoveWithoutTrailingBackslashMovesNothing.
TEST_F(CopyMoveTest, AnExistingDirectoryNamedWithoutBackslashTakesTheFiles) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("B.TXT", "beta");
  fs::create_directory(run.root() / "BACKUP");
  run.script().Type("c").Type("  ").Key(keys::kEnter).Type("C:\\WORK_F~2\\BACKUP").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_FALSE(Showed("ERROR"));
  EXPECT_TRUE(Showed("Copying B.TXT => C:\\WORK_F~2\\BACKUP\\B.TXT"));
  EXPECT_EQ(run.ReadFile("BACKUP/A.TXT"), "alpha");
  EXPECT_EQ(run.ReadFile("BACKUP/B.TXT"), "beta");
}

// The name has 75 characters and its full target path 94, so both halves of the note have to be
// cut.
TEST_F(CopyMoveTest, ANoteNamesTheFileByItsHostNameCutToFitTheBox) {
  const std::string name = "A very long report name that goes on and on past any box width for sure.txt";
  run.WriteFile(name, "long");
  fs::create_directory(run.root() / "BACKUP");
  run.script().Type("c").Type(" ").Key(keys::kEnter).Type("C:\\WORK_F~2\\BACKUP\\").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_EQ(run.ReadFile("BACKUP/" + name), "long");
  // The source keeps its first characters, the target its end, where its name is.
  std::string target = "C:\\WORK_F~2\\BACKUP\\" + name;
  // The parts add up to the 76 asserted below: 8 for "Copying ", 27 of the source, 10 for "... =>
  // ...", and 31 of the target, which are "past any box width for sure.txt".
  std::string note = "Copying " + name.substr(0, 27) + "... => ..." + target.substr(target.size() - 31);
  ASSERT_EQ(note.size(), 76u);
  int shown = FrameShowing("Copying A very");
  ASSERT_GE(shown, 0);
  // With a blank and a frame character on each side, the 76 characters fill the 80 columns of the
  // row exactly, so one character more in the note would not fit.
  EXPECT_EQ(FrameRow(run.script().Frames()[shown], 11), "\u2551 " + note + " \u2551");
}

// The destination is already typed when Esc comes, so the test also shows that a half-entered name
// is dropped and not used.
TEST_F(CopyMoveTest, EscAtTheDestinationCopiesNothingAndClearsTheCount) {
  run.WriteFile("A.TXT", "alpha");
  run.script().Type("c").Type(" ").Key(keys::kEnter).Type("X.TXT").Key(keys::kEsc).Type("q");
  RunFileManager();
  EXPECT_FALSE(run.Exists("X.TXT"));
  EXPECT_TRUE(Showed("Files Tagged: 1")) << "the count while the destination is asked";
  int prompt = FrameShowing("Enter the destination Filename or Directory");
  ASSERT_GE(prompt, 0);
  EXPECT_NE(FrameRow(run.script().Frames()[prompt], 10).find("Information"), std::string::npos)
      << "the file manager's dialog title on the box's top edge at row 10";
  EXPECT_EQ(CountField(), "0");
}

TEST_F(CopyMoveTest, ASourceThatCannotBeOpenedLeavesTheDestinationUntouched) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("X.TXT", "keep");
  // Every handle of the program taken: the source cannot be opened.
  std::vector<uint16_t> handles;
  // The loop needs no step of its own: each successful open stores a new handle in the variable,
  // and the first nonzero result, when no handle is left, ends it.
  for (uint16_t handle = 0; platform::DosOpen("X.TXT", platform::OpenMode::kRead, handle) == 0;)
    handles.push_back(handle);
  ASSERT_FALSE(handles.empty());
  // The letter only moves the bar to A.TXT and tags nothing; Enter then takes the highlighted
  // entry.
  run.script().Type("c").Type("a").Key(keys::kEnter).Type("X.TXT").Key(keys::kEnter);
  run.script().Key(keys::kEnter).Type("q");
  RunFileManager();
  // The handles stay taken for the whole run and are given back only afterwards, so that the
  // failure cannot go away between the list and the copy.
  for (uint16_t handle : handles) platform::DosClose(handle);
  EXPECT_TRUE(Showed("\"ERROR\" Copying A.TXT => X.TXT"));
  EXPECT_TRUE(Showed("TYPE: File Access"));
  EXPECT_EQ(run.ReadFile("X.TXT"), "keep");
}

// BIG.TXT has 100 KiB against a limit of 64 KiB, so its copy starts well and fails on a later
// write. The part already written must be removed, while the 5 bytes of SMALL.TXT still fit and
// are copied.
TEST_F(CopyMoveTest, AFullDiskLeavesNoPartialFileAndTheNextFileIsCopied) {
  std::string big(100 * 1024, 'b');
  run.WriteFile("BIG.TXT", big);
  run.WriteFile("SMALL.TXT", "small");
  fs::create_directory(run.root() / "OUT");
  run.script().Type("c").Type("  ").Key(keys::kEnter).Type("C:\\WORK_F~2\\OUT\\").Key(keys::kEnter);
  run.script().Key(keys::kEnter).Type("q");
  {
    // The limit is set only once BIG.TXT exists, since writing that file would itself exceed it,
    // and the block lifts it again before the results are checked.
    zent::testing::FileSizeLimit limit(64 * 1024);
    RunFileManager();
  }
  EXPECT_TRUE(Showed("\"ERROR\" Copying BIG.TXT => C:\\WORK_F~2\\OUT\\ "));
  EXPECT_TRUE(Showed("TYPE: Disk Read/Write"));
  EXPECT_FALSE(run.Exists("OUT/BIG.TXT"));
  EXPECT_EQ(run.ReadFile("OUT/SMALL.TXT"), "small");
  EXPECT_EQ(run.ReadFile("BIG.TXT"), big);
}

// Every destination leads back to A.TXT by another spelling: the bare name, its directory, a
// relative path, or a detour through SUB. Creating the target would empty the source before it is
// read, so "alpha" must survive each case.
TEST_F(CopyMoveTest, ATargetThatIsTheSourceItselfIsRefusedAndTheSourceKept) {
  struct Case {
    const char* item;
    const char* destination;
  } cases[] = {
      {"c", "A.TXT"},          {"c", "c:\\work_f~2\\"},
      {"c", ".\\a.txt"},       {"c", "C:\\WORK_F~2\\SUB\\..\\A.TXT"},
      {"m", "C:\\WORK_F~2\\"}, {"m", ".\\"},
  };
  for (const Case& c : cases) {
    // A run of its own for each case keeps the files, keys and frames of one case out of the next.
    // The check that the script is empty shows that the expected error box really took its Enter.
    ScriptedRun fresh;
    ui::SaveCursorShape();
    fresh.WriteFile("A.TXT", "alpha");
    fs::create_directory(fresh.root() / "SUB");
    fresh.script().Type(c.item).Key(keys::kEnter).Type(c.destination).Key(keys::kEnter);
    fresh.script().Key(keys::kEnter).Type("q");
    FileManager();
    std::string what = std::string(c.item) + " " + c.destination;
    EXPECT_TRUE(fresh.script().ScriptEmpty()) << what;
    EXPECT_EQ(fresh.ReadFile("A.TXT"), "alpha") << what;
    EXPECT_TRUE(fresh.script().Showed("TYPE: File Creation")) << what;
  }
}

// TMP exists, yet without the final backslash Move refuses it, and it refuses an empty destination
// in the same way. The check happens before the first file, so no progress note appears and the
// count goes back to 0.
TEST_F(CopyMoveTest, MoveWithoutTrailingBackslashMovesNothing) {
  for (const char* destination : {"C:\\WORK_F~2\\TMP", ""}) {
    ScriptedRun fresh;
    ui::SaveCursorShape();
    fresh.WriteFile("A.TXT", "alpha");
    fs::create_directory(fresh.root() / "TMP");
    fresh.script().Type("m").Key(keys::kEnter).Type(destination).Key(keys::kEnter);
    fresh.script().Key(keys::kEnter).Type("q");
    FileManager();
    EXPECT_TRUE(fresh.script().ScriptEmpty()) << destination;
    EXPECT_TRUE(fresh.script().Showed("\"ERROR\" Moving File")) << destination;
    EXPECT_TRUE(fresh.script().Showed("TYPE: No Trailing \\")) << destination;
    EXPECT_FALSE(fresh.script().Showed("Moving A.TXT")) << destination;
    EXPECT_EQ(fresh.ReadFile("A.TXT"), "alpha") << destination;
    EXPECT_TRUE(fs::is_empty(fresh.root() / "TMP")) << destination;
    EXPECT_EQ(runtime::TrimRight(fresh.Cells(3, 37, 42)), "0") << destination;
  }
}

TEST_F(CopyMoveTest, MoveWithinADriveRenamesAndKeepsTheFilesTime) {
  run.WriteFile("A.TXT", "alpha");
  fs::create_directory(run.root() / "SUB");
  // A time 400 days back tells a file that kept its time from one that was written during the
  // test.
  auto old = fs::last_write_time(run.root() / "A.TXT") - std::chrono::hours(24 * 400);
  fs::last_write_time(run.root() / "A.TXT", old);
  run.script().Type("m").Key(keys::kEnter).Type("c:\\work_f~2\\sub\\").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_FALSE(run.Exists("A.TXT"));
  EXPECT_EQ(run.ReadFile("SUB/A.TXT"), "alpha");
  EXPECT_EQ(fs::last_write_time(run.root() / "SUB/A.TXT"), old);
  EXPECT_TRUE(Showed("Moving A.TXT => C:\\WORK_F~2\\SUB\\A.TXT"));
  EXPECT_FALSE(Showed("ERROR"));
}

// DOS does not rename onto an existing file, so A.TXT has to be copied over the old one and its
// source deleted. B.TXT has no such obstacle. The user sees no error from the refused rename.
TEST_F(CopyMoveTest, MoveOntoAnExistingFileOverwritesItThroughTheCopy) {
  run.WriteFile("A.TXT", "new");
  run.WriteFile("B.TXT", "bee");
  fs::create_directory(run.root() / "SUB");
  run.WriteFile("SUB/A.TXT", "old");
  run.script().Type("m").Type("  ").Key(keys::kEnter).Type("C:\\WORK_F~2\\SUB\\").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_EQ(run.ReadFile("SUB/A.TXT"), "new");
  EXPECT_EQ(run.ReadFile("SUB/B.TXT"), "bee");
  EXPECT_FALSE(run.Exists("A.TXT"));
  EXPECT_FALSE(run.Exists("B.TXT"));
  EXPECT_FALSE(Showed("ERROR"));
}

TEST_F(CopyMoveTest, AFallbackMoveWhoseSourceCannotBeDeletedKeepsTheCopy) {
  run.WriteFile("A.TXT", "alpha");
  fs::create_directory(run.root() / "SUB");
  // The existing target forces the move into its copy fallback. Without it the rename would
  // succeed and no separate delete would take place.
  run.WriteFile("SUB/A.TXT", "old");
  // The source turns read-only while its progress note is shown: DOS then
  // refuses to delete it after the copy.
  int handler = run.machine().AddTickHandler([this] {
    if (OnScreen(run, "Moving A.TXT"))
      fs::permissions(run.root() / "A.TXT", fs::perms::owner_write, fs::perm_options::remove);
  });
  // The three Enter keys take the highlighted file, confirm the destination and close the error
  // box.
  run.script().Type("m").Key(keys::kEnter).Type("C:\\WORK_F~2\\SUB\\").Key(keys::kEnter).Key(keys::kEnter).Type("q");
  RunFileManager();
  run.machine().RemoveTickHandler(handler);
  EXPECT_TRUE(Showed("\"ERROR\" Moving A.TXT => C:\\WORK_F~2\\SUB\\ "));
  EXPECT_TRUE(Showed("TYPE: File Access"));
  // The copy is complete when the delete fails, so the new contents stay at the target and the
  // source stays too: the file then exists twice, but nothing is lost.
  EXPECT_EQ(run.ReadFile("SUB/A.TXT"), "alpha");
  EXPECT_EQ(run.ReadFile("A.TXT"), "alpha");
}

class MoveAcrossDrivesTest : public FileManagerTest {
 protected:
  // WithDriveD is static because it is called for the base class's argument, before any part of
  // this object has been built.
  MoveAcrossDrivesTest() : FileManagerTest(WithDriveD()) {}
  static RunOptions WithDriveD() {
    RunOptions options;
    options.extraDrives = {'D'};
    return options;
  }
};

TEST_F(MoveAcrossDrivesTest, MoveToAnotherDriveCopiesAndDeletesTheSource) {
  // DOS refuses a rename across drives (not same device); the copy takes over.
  run.WriteFile("A.TXT", std::string(30000, 'a'));
  run.WriteFile("B.TXT", "beta");
  run.script().Type("m").Type("  ").Key(keys::kEnter).Type("d:\\").Key(keys::kEnter).Type("q");
  RunFileManager();
  // Drive D has a host directory of its own, so its files are read by the full path from
  // DrivePath, not by a name relative to the run's root.
  EXPECT_EQ(run.ReadFile((run.DrivePath('D') / "A.TXT").string()), std::string(30000, 'a'));
  EXPECT_EQ(run.ReadFile((run.DrivePath('D') / "B.TXT").string()), "beta");
  EXPECT_FALSE(run.Exists("A.TXT"));
  EXPECT_FALSE(run.Exists("B.TXT"));
  EXPECT_TRUE(Showed("Moving B.TXT => D:\\B.TXT"));
  EXPECT_FALSE(Showed("ERROR"));
}

}  // namespace
}  // namespace zent::filemgr::testing
