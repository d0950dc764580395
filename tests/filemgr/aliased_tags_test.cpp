// Tagged files known by their aliases, in a directory whose name needs one:
// every operation reaches exactly the host files that were tagged, also
// after the first of them went away, and a name two host files share ignoring
// case is never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "file_manager_test_support.h"

namespace zent::filemgr::testing {
namespace {

namespace fs = std::filesystem;

// The host names in a directory.
std::set<std::string> HostNames(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

class AliasedTagsTest : public FileManagerTest {
 protected:
  // LONG_N~1, LONG_N~2 and LONG_N~3 in the sorted order of the host names.
  void WriteLongNames() {
    for (const char* name : {"long name one.txt", "long name three.txt", "long name two.txt"})
      run.WriteFile(name, name);
  }
};

TEST_F(AliasedTagsTest, DeleteRemovesExactlyTheTaggedFiles) {
  struct Case {
    const char* what;
    std::set<std::string> files;
    const char* tags;  // space bar presses from the top of the list
    std::set<std::string> kept;
  } cases[] = {
      {"long names, the first two tagged",
       {"long name one.txt", "long name three.txt", "long name two.txt"},
       "  ",
       {"long name two.txt"}},
      {"a pair equal ignoring case", {"Case.txt", "case.txt", "other.txt"}, "  ", {"other.txt"}},
  };
  for (const Case& c : cases) {
    ScriptedRun fresh;
    ui::SaveCursorShape();
    for (const std::string& name : c.files) fresh.WriteFile(name, name);
    fresh.script().Type("d").Type(c.tags).Key(keys::kEnter).Type("n").Type("q");
    FileManager();
    EXPECT_TRUE(fresh.script().ScriptEmpty()) << c.what << "\n" << fresh.Dump();
    EXPECT_FALSE(fresh.script().Showed("ERROR")) << c.what;
    EXPECT_EQ(HostNames(fresh.root()), c.kept) << c.what;
  }
}

TEST_F(AliasedTagsTest, MoveTakesExactlyTheTaggedFiles) {
  WriteLongNames();
  fs::create_directory(run.root() / "DEST");
  run.script().Type("m").Type("  ").Key(keys::kEnter).Type("DEST\\").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_FALSE(Showed("ERROR")) << run.Dump();
  EXPECT_EQ(HostNames(run.root()), (std::set<std::string>{"DEST", "long name two.txt"}));
  // The files keep their own names in the directory they are moved to.
  EXPECT_EQ(HostNames(run.root() / "DEST"), (std::set<std::string>{"long name one.txt", "long name three.txt"}));
  EXPECT_EQ(run.ReadFile("DEST/long name one.txt"), "long name one.txt");
  EXPECT_EQ(run.ReadFile("DEST/long name three.txt"), "long name three.txt");
}

TEST_F(AliasedTagsTest, RenameRenamesExactlyTheTaggedFiles) {
  WriteLongNames();
  run.script().Type("r").Type("  ").Key(keys::kEnter);
  run.script().Type("FIRST.TXT").Key(keys::kEnter).Type("SECOND.TXT").Key(keys::kEnter).Type("q");
  RunFileManager();
  EXPECT_TRUE(Showed("Rename: long name three.txt To:")) << run.Dump();
  EXPECT_FALSE(Showed("ERROR"));
  EXPECT_EQ(run.ReadFile("FIRST.TXT"), "long name one.txt");
  EXPECT_EQ(run.ReadFile("SECOND.TXT"), "long name three.txt");
  EXPECT_EQ(run.ReadFile("long name two.txt"), "long name two.txt");
}

TEST_F(AliasedTagsTest, ACopyOntoANameTwoFilesShareIgnoringCaseIsRefused) {
  run.WriteFile("Case.txt", "upper");
  run.WriteFile("case.txt", "lower");
  run.WriteFile("SOURCE.TXT", "source");
  run.script().Type("c").Type("s").Type(" ").Key(keys::kEnter).Type("CASE.TXT").Key(keys::kEnter);
  run.script().Key(keys::kEnter).Type("q");  // closes the error
  RunFileManager();
  EXPECT_TRUE(Showed("\"ERROR\" Copying SOURCE.TXT => CASE.TXT")) << run.Dump();
  EXPECT_TRUE(Showed("TYPE: File Creation"));
  EXPECT_EQ(run.ReadFile("Case.txt"), "upper");
  EXPECT_EQ(run.ReadFile("case.txt"), "lower");
  EXPECT_EQ(HostNames(run.root()), (std::set<std::string>{"Case.txt", "SOURCE.TXT", "case.txt"}));
}

}  // namespace
}  // namespace zent::filemgr::testing
