// The file manager's menu: status line, help line and action name of the
// highlighted item, F1 and F5, the mask field and the listing.
#include <gtest/gtest.h>

#include "file_manager_test_support.h"
#include "filemgr/file_manager_state.h"
#include "ui/picture.h"
#include "ui/pictures.h"

namespace zent::filemgr::testing {
namespace {

// Attribute 0x3E is background 3, cyan, with foreground 14, yellow. Frame 0 must already name Set
// File Mask, so no screen that waits for a key shows the item still unset.
TEST_F(FileManagerTest, EntryShowsTheInitialStatusInYellowOnCyan) {
  run.script().Type("q");
  RunFileManager();
  EXPECT_EQ(run.Cells(3, 1, 5), "Mask:");
  EXPECT_EQ(MaskField(), "*.*");
  EXPECT_EQ(CountField(), "0");
  for (int column : {7, 8, 9, 37}) EXPECT_EQ(run.AttrAt(column, 3), 0x3E) << column;
  // The bar lands on Set Mask at once, so the first waiting screen names it.
  ASSERT_GE(FrameWith(3, 58, "Set File Mask"), 0) << run.Dump();
  EXPECT_EQ(FrameWith(3, 58, "Set File Mask"), 0);
  EXPECT_EQ(run.Cells(1, 30, 50), "- ZENT File Manager -");
}

// The menu is not run here, because it would highlight an item at once and replace NONE. The
// picture and a default state are set up by hand, and RefreshStatus alone fills in the fields.
TEST_F(FileManagerTest, FreshStateShowsNoneAsTheAction) {
  ui::ShowPicture(ui::FileManagerScreenPicture());
  FmState() = FileManagerState{};
  RefreshStatus();
  EXPECT_EQ(run.Cells(3, 58, 61), "NONE");
  EXPECT_EQ(run.AttrAt(58, 3), 0x3E);
  EXPECT_EQ(MaskField(), "*.*");
  EXPECT_EQ(CountField(), "0");
}

TEST_F(FileManagerTest, HighlightWritesEachItemsHelpAndPaddedName) {
  struct Item {
    std::string help;
    std::string name;  // padded as the status line shows it
  } items[] = {
      {"Set the file extension, or filename mask to display in lists, wildcards Ok!", "Set File Mask     "},
      {"Display scrolling list of files, in current directory", "List Files          "},
      {"Copy file(s) to destination, you will be asked for destination", "Copy Files        "},
      {"Copy file(s) then Delete, specify destination", "Move Files        "},
      {"Rename file(s), prompts for each new name", "Rename Files       "},
      {"Delete file(s), erases the specified file(s), can Confirm or let run", "Delete Files       "},
      {"Exit File Manager", "Exit Manager     "},
  };
  // Six steps to the right lead from the first of the seven items to Exit Manager, and Enter there
  // ends the run, so no "q" is needed.
  for (int i = 0; i < 6; ++i) run.script().Key(keys::kRight);
  run.script().Key(keys::kEnter);
  RunFileManager();
  const auto& frames = run.script().Frames();
  // Each item must first appear in a later frame than the one before it, which checks the order of
  // the menu as well as its texts. An item that is not found stays at -1 and fails the comparison.
  int previous = -1;
  for (const Item& item : items) {
    // The padding covers what a longer text or name left on the row.
    int frame = -1;
    for (size_t f = 0; f < frames.size(); ++f) {
      std::string status = FrameRow(frames[f], 3);
      // Help and name must match in the same frame. Screen column 58 is offset 57 in the string,
      // and the size test comes first because compare throws when its start lies past the end.
      if (runtime::TrimRight(FrameRow(frames[f], 25)) == " " + item.help && status.size() >= 57 + item.name.size() &&
          status.compare(57, item.name.size(), item.name) == 0) {
        frame = static_cast<int>(f);
        break;
      }
    }
    EXPECT_GT(frame, previous) << item.help << "\n" << run.Dump();
    previous = frame;
  }
  EXPECT_EQ(run.AttrAt(2, 25), 0x70) << "help in the current colours";
}

TEST_F(FileManagerTest, F5SetsTheMaskBackToAllFiles) {
  run.script().Type("s").Type("B*.TXT").Key(keys::kEnter);
  run.script().Key(keys::F(5)).Type("q");
  RunFileManager();
  EXPECT_GE(FrameWith(3, 7, "B*.TXT"), 0);
  // The field is 12 columns wide, 7 to 18. The nine blanks matter: without them the end of the
  // longer B*.TXT would remain and the field would read "*.*TXT".
  EXPECT_EQ(run.Cells(3, 7, 18), "*.*         ");
}

TEST_F(FileManagerTest, F1ShowsHelpSwallowsItsKeyAndRestoresTheScreen) {
  // The "q" that closes the help must not reach the menu: the Right and the
  // second "q" are still to come.
  run.script().Key(keys::F(1)).Type("q").Key(keys::kRight).Type("q");
  // If the first "q" also reached the menu, the run would end there and List Files would never be
  // highlighted.
  RunFileManager();
  int help = FrameShowing("File Manager Help");
  ASSERT_GE(help, 0);
  int listFiles = FrameWith(3, 58, "List Files");
  EXPECT_GT(listFiles, help);
  std::string restored = run.script().Frames()[listFiles];
  // Offset 29 is screen column 30, where the title stood before the help covered it.
  EXPECT_EQ(FrameRow(restored, 1).find("- ZENT File Manager -"), 29u);
  EXPECT_EQ(restored.find("File Manager Help"), std::string::npos);
}

// Each case first stores B*.* and then opens the field again. That mask differs from the initial
// *.*, so the Esc case can tell keeping the previous mask from going back to the default.
TEST_F(FileManagerTest, MaskFieldTakesF5TypedTextOrKeepsTheMaskOnEsc) {
  struct Case {
    const char* what;
    std::vector<platform::KeyWord> keys;  // after "s" chosen a second time
    std::string text;                     // typed before the keys
    std::string mask;
  } cases[] = {
      {"F5 gives all files", {keys::F(5)}, "", "*.*"},
      {"typed text is stored", {keys::kEnter}, "A???.*", "A???.*"},
      {"Esc keeps the previous mask", {keys::kEsc}, "ZZ", "B*.*"},
  };
  for (const Case& c : cases) {
    ScriptedRun fresh;
    ui::SaveCursorShape();
    fresh.script().Type("s").Type("B*.*").Key(keys::kEnter);
    fresh.script().Type("s").Type(c.text);
    for (platform::KeyWord key : c.keys) fresh.script().Key(key);
    fresh.script().Type("q");
    FileManager();
    EXPECT_TRUE(fresh.script().ScriptEmpty()) << c.what;
    EXPECT_EQ(runtime::TrimRight(fresh.Cells(3, 7, 18)), c.mask) << c.what;
    EXPECT_TRUE(fresh.script().Showed("F5 = *.*                  ESC to Abort!")) << c.what;
  }
}

// Esc leaves the list without choosing a file, and "q" then ends the menu. Both names are looked
// for in the frame that shows the list, so text from other screens cannot affect the result.
TEST_F(FileManagerTest, ListFilesShowsTheMasksFilesOnly) {
  run.WriteFile("ALPHA.TXT", "a");
  run.WriteFile("BETA.DOC", "b");
  run.script().Type("s").Type("*.TXT").Key(keys::kEnter);
  run.script().Type("l").Key(keys::kEsc).Type("q");
  RunFileManager();
  int list = FrameShowing(" List Directory Files ");
  ASSERT_GE(list, 0) << run.Dump();
  const std::string& frame = run.script().Frames()[list];
  EXPECT_NE(frame.find("ALPHA.TXT"), std::string::npos);
  EXPECT_EQ(frame.find("BETA.DOC"), std::string::npos);
  EXPECT_EQ(runtime::TrimRight(FrameRow(frame, 25)),
            "  UpArrow, DnArrow, Home, End, Tab, PgUp, PgDn or First letter of name");
}

// The empty list shows a box that waits for Esc, so the script needs the same keys as for a filled
// list. The title is checked at the end to show that the box gave the menu screen back.
TEST_F(FileManagerTest, ListFilesWithAMaskMatchingNothingShowsNoFiles) {
  run.WriteFile("ALPHA.TXT", "a");
  run.script().Type("s").Type("*.ZZZ").Key(keys::kEnter);
  run.script().Type("l").Key(keys::kEsc).Type("q");
  RunFileManager();
  EXPECT_TRUE(Showed("No Files")) << run.Dump();
  EXPECT_EQ(run.Cells(1, 30, 50), "- ZENT File Manager -") << "back in the menu";
}

}  // namespace
}  // namespace zent::filemgr::testing
