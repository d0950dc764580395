// The Rename and Delete items over real files: tagging order, refused
// renames, abandoning, and the three ways of answering the delete question.
#include <gtest/gtest.h>

#include <filesystem>

#include "file_manager_test_support.h"

namespace zent::filemgr::testing {
namespace {

namespace fs = std::filesystem;

using RenameDeleteTest = FileManagerTest;

// Each test writes real files, queues every keystroke before the run, and then lets the file
// manager consume them. The script therefore has to answer each prompt in turn, and it ends with
// "q" to leave the program. Afterwards the recorded frames tell what was shown on the way, while
// the files on disk tell what was really renamed or deleted. Keys and prompts must match one to
// one: a prompt too many or too few shifts the later keys to the wrong question or leaves the
// script unfinished.
TEST_F(RenameDeleteTest, RenameOffersTheFilesInTaggingOrder) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("B.TXT", "beta");
  // B.TXT is tagged before A.TXT, the reverse of the alphabet, so prompts in list order would fail
  // the frame comparison below.
  run.script().Type("r").Type("b").Type(" ").Key(keys::kHome).Type(" ").Key(keys::kEnter);
  // Blanks typed around a name are dropped.
  run.script().Type("B2.TXT").Key(keys::kEnter).Type(" A2.TXT  ").Key(keys::kEnter).Type("q");
  RunFileManager();
  int first = FrameShowing("Rename: B.TXT To:");
  int second = FrameShowing("Rename: A.TXT To:");
  // FrameShowing gives -1 for a text that never appeared; without this stop, a missing first
  // prompt would let the comparison below pass.
  ASSERT_GE(first, 0) << run.Dump();
  EXPECT_GT(second, first);
  EXPECT_EQ(run.ReadFile("B2.TXT"), "beta");
  EXPECT_EQ(run.ReadFile("A2.TXT"), "alpha");
  EXPECT_FALSE(run.Exists("A.TXT"));
  EXPECT_FALSE(run.Exists("B.TXT"));
  EXPECT_TRUE(Showed("Select one file or TAG w/spacebar file(s) to RENAME"));
}

TEST_F(RenameDeleteTest, RefusedRenamesShowTheErrorAndGoOnWithTheNextFile) {
  struct Case {
    const char* what;
    const char* firstName;  // typed for A.TXT; empty: Enter on the empty field
  } cases[] = {
      {"the name of an existing file", "B.TXT"},
      {"an empty name", ""},
      {"a name of blanks", "   "},
      {"a directory that does not exist", "NOWHERE\\A.TXT"},
      {"a base longer than eight", "ABCDEFGHIJKL"},
      {"a space in the name", "A B.TXT"},
  };
  for (const Case& c : cases) {
    // A finished case leaves C.TXT behind and no B.TXT, so each case starts from a run of its own.
    // The cursor shape is saved again because SetUp did so only for the fixture's run.
    ScriptedRun fresh;
    ui::SaveCursorShape();
    fresh.WriteFile("A.TXT", "alpha");
    fresh.WriteFile("B.TXT", "beta");
    fresh.script().Type("r").Type("  ").Key(keys::kEnter);
    fresh.script().Type(c.firstName).Key(keys::kEnter).Key(keys::kEnter);  // the name, then the error's key
    fresh.script().Type("C.TXT").Key(keys::kEnter).Type("q");
    FileManager();
    EXPECT_TRUE(fresh.script().ScriptEmpty()) << c.what;
    EXPECT_TRUE(fresh.script().Showed("\"ERROR\" Renaming File! => A.TXT")) << c.what;
    EXPECT_TRUE(fresh.script().Showed("TYPE: File Access")) << c.what;
    EXPECT_EQ(fresh.ReadFile("A.TXT"), "alpha") << c.what;
    // The second tagged file, B.TXT, takes the next typed name, so an error ends only the rename
    // it belongs to.
    EXPECT_EQ(fresh.ReadFile("C.TXT"), "beta") << c.what << ": the next file is renamed";
    EXPECT_FALSE(fresh.Exists("B.TXT")) << c.what;
  }
}

TEST_F(RenameDeleteTest, EscAtTheSecondPromptRenamesOnlyTheFirst) {
  run.WriteFile("A.TXT", "alpha");
  run.WriteFile("B.TXT", "beta");
  run.WriteFile("C.TXT", "gamma");
  run.script().Type("r").Type("   ").Key(keys::kEnter);
  // Y.TXT is typed in full before Esc, so its absence later proves that Esc discards a finished
  // name too.
  run.script().Type("X.TXT").Key(keys::kEnter).Type("Y.TXT").Key(keys::kEsc).Type("q");
  RunFileManager();
  EXPECT_EQ(run.ReadFile("X.TXT"), "alpha");
  EXPECT_EQ(run.ReadFile("B.TXT"), "beta");
  EXPECT_EQ(run.ReadFile("C.TXT"), "gamma");
  EXPECT_FALSE(run.Exists("Y.TXT"));
  EXPECT_FALSE(Showed("Rename: C.TXT"));
  // Showed searches what was displayed during the run, whereas CountField reads the final screen:
  // the count was 3 and is back to 0.
  EXPECT_TRUE(Showed("Files Tagged: 3"));
  EXPECT_EQ(CountField(), "0");
}

TEST_F(RenameDeleteTest, DeleteWithoutConfirmingDeletesEveryFileShowingEach) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) run.WriteFile(name, "x");
  run.WriteFile("KEEP.DOC", "kept");
  // The "n" answers one question for all three tagged files, so the script holds no further
  // answers before "q".
  run.script().Type("d").Type("   ").Key(keys::kEnter).Type("n").Type("q");
  RunFileManager();
  EXPECT_TRUE(Showed("Confirm each Delete for (3) File(s)? (Y/N)"));
  EXPECT_TRUE(Showed("ESC to Abort!"));
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
    EXPECT_FALSE(run.Exists(name)) << name;
    EXPECT_TRUE(Showed(std::string("Deleting => ") + name)) << name;
  }
  // This is the beginning of the question the next test expects for each file.
  EXPECT_FALSE(Showed("Dlelte ("));
  EXPECT_TRUE(run.Exists("KEEP.DOC"));
  EXPECT_EQ(CountField(), "0");
}

TEST_F(RenameDeleteTest, DeleteWithConfirmingAsksForEachFile) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) run.WriteFile(name, "x");
  // Keys other than Y and N are not taken at a file's question.
  run.script().Type("d").Type("   ").Key(keys::kEnter).Type("y");
  // Traced: Y deletes A.TXT, Esc is ignored at B.TXT, n keeps B.TXT, y deletes C.TXT. Were Esc
  // taken as an answer, the later keys would meet the wrong questions.
  run.script().Type("Y").Key(keys::kEsc).Type("n").Type("y").Type("q");
  RunFileManager();
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
    EXPECT_TRUE(Showed(std::string("Dlelte (") + name + ") ? (Y/N)")) << name;
  EXPECT_FALSE(run.Exists("A.TXT"));
  EXPECT_TRUE(run.Exists("B.TXT"));
  EXPECT_FALSE(run.Exists("C.TXT"));
  EXPECT_FALSE(Showed("Deleting => B.TXT"));
}

TEST_F(RenameDeleteTest, EscAtTheDeleteQuestionDeletesNothing) {
  run.WriteFile("A.TXT", "x");
  run.WriteFile("B.TXT", "x");
  // Here Esc meets the question for the whole group, where it abandons the delete; at a single
  // file's question it is ignored.
  run.script().Type("d").Type("  ").Key(keys::kEnter).Key(keys::kEsc).Type("q");
  RunFileManager();
  EXPECT_TRUE(run.Exists("A.TXT"));
  EXPECT_TRUE(run.Exists("B.TXT"));
  EXPECT_FALSE(Showed("Deleting =>"));
  EXPECT_EQ(CountField(), "0");
}

TEST_F(RenameDeleteTest, ARefusedDeleteShowsTheErrorAndTheNextFileIsDeleted) {
  run.WriteFile("A.TXT", "x");
  run.WriteFile("B.TXT", "x");
  // A.TXT turns read-only while its note is shown, before DOS is asked.
  int handler = run.machine().AddTickHandler([this] {
    // The handler can run on many ticks while the note stands; removing the write bit again
    // changes nothing.
    if (OnScreen(run, "Deleting => A.TXT"))
      fs::permissions(run.root() / "A.TXT", fs::perms::owner_write, fs::perm_options::remove);
  });
  // The second Enter closes the error box of A.TXT; without it the "q" would not reach the menu.
  run.script().Type("d").Type("  ").Key(keys::kEnter).Type("n").Key(keys::kEnter).Type("q");
  RunFileManager();
  run.machine().RemoveTickHandler(handler);
  EXPECT_TRUE(Showed("\"ERROR\" Deleting File! => A.TXT"));
  EXPECT_TRUE(Showed("TYPE: File Access"));
  EXPECT_TRUE(run.Exists("A.TXT"));
  EXPECT_FALSE(run.Exists("B.TXT"));
}

}  // namespace
}  // namespace zent::filemgr::testing
