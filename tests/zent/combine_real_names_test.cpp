// A combine whose files were tagged in the real-names view of the tag list.
#include <gtest/gtest.h>

#include "filelist/list_window.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

namespace keys = platform::keys;

TEST(CombineRealNames, JoinsExactlyTheFilesTaggedByTheirRealNamesInTaggingOrder) {
  testing::ScriptedRun run;
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().taggedCountText = "0";
  app::Run().helpRow = 24;
  app::Run().outputName = "OUT.TXT";
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  const char* const dates[] = {"2024-01-03", "2024-01-10", "2024-01-17", "2024-01-24",
                               "2024-01-31", "2024-02-07", "2024-02-14", "2024-02-28"};
  for (const char* date : dates)
    run.WriteFile(std::string(date) + " standup.md", std::string("standup ") + date + "\n");
  run.WriteFile("TODO.TXT", "not tagged\n");
  // F2, then the fifth note, the first and the last one.
  run.script().Key(keys::F(2)).Key(keys::kDown).Key(keys::kDown).Key(keys::kDown).Key(keys::kDown).Key(keys::kSpace);
  // Space also moves the bar down one row, and the key counts depend on it: tagging row 5 leaves
  // the bar on row 6, five Ups reach row 1, the Space there leaves it on row 2, and six Downs
  // reach row 8. Another dated file in the list would need new counts.
  for (int i = 0; i < 5; ++i) run.script().Key(keys::kUp);
  run.script().Key(keys::kSpace);
  for (int i = 0; i < 6; ++i) run.script().Key(keys::kDown);
  run.script().Key(keys::kSpace).Key(keys::kEnter).Type("y");
  Combine();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_TRUE(run.script().Showed("║► 3 2024-02-28 standup.md    ")) << "the list was in the real-names view";
  EXPECT_TRUE(run.script().Showed("CONFIRM! Combine (3) Files Now? (Y/N)"));
  // The text follows the order of the Spaces, not that of the dates in the list, and the bare
  // newline ending each note comes out as CR LF.
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "standup 2024-01-31\r\nstandup 2024-01-03\r\nstandup 2024-02-28\r\n");
  // F2 changes state that outlives the list, so a list opened later starts in this view.
  EXPECT_TRUE(filelist::RealNamesView()) << "the view holds after the list";
}

}  // namespace
}  // namespace zent::app
