#include "zent/quick_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "platform/cp437.h"
#include "support/scripted_run.h"
#include "toolkit/keyboard.h"
#include "ui/message_dialog.h"

namespace zent::app {
namespace {

using platform::keys::kEsc;

// Rows (1-based) of the first frame shown that holds the quick view.
std::vector<std::string> ViewFrame(testing::ScriptedRun& run) {
  for (const auto& frame : run.script().Frames()) {
    if (frame.find("Quick View") == std::string::npos) continue;
    std::vector<std::string> rows{""};
    std::stringstream ss(frame);
    for (std::string line; std::getline(ss, line);) rows.push_back(line);
    return rows;
  }
  return {};
}

// Opens a tag list over the directory with F5 bound to the quick view, shows
// the view of the highlighted (first) file, closes it with a key and leaves
// the list with Esc.
std::vector<std::string> ViewFirstFile(testing::ScriptedRun& run) {
  ui::SaveCursorShape();
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  toolkit::HotKeySet() = {toolkit::ExtendedCode(63)};
  filelist::SetListHotKeyProc(QuickView);
  run.script().Key(platform::keys::F(5)).Type("x").Key(kEsc);
  EXPECT_EQ(filelist::TagFile("*.* SIZE&DATE"), 0) << "the key that closed the view reached the list";
  return ViewFrame(run);
}

std::string Glyphs(const std::string& bytes) { return platform::Cp437ToUtf8(bytes); }

TEST(QuickView, TwoLineFileFillsTwoRowsAndNamesTheFile) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "first line\r\nsecond\r\n");
  auto rows = ViewFirstFile(run);
  ASSERT_EQ(rows.size(), 26u) << run.Dump();
  EXPECT_NE(rows[16].find(" A.TXT        "), std::string::npos) << rows[16];
  EXPECT_NE(rows[17].find("first line"), std::string::npos) << rows[17];
  EXPECT_NE(rows[18].find("second"), std::string::npos);
  for (int r = 19; r <= 21; ++r) EXPECT_EQ(rows[r].find_first_not_of(" ║"), std::string::npos) << r << rows[r];
}

TEST(QuickView, LongLinesAreCutAt78AndControlBytesShowAsGlyphs) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", std::string(100, 'w') + "\r\ntab\there\x01\r\n");
  auto rows = ViewFirstFile(run);
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_NE(rows[17].find(std::string(78, 'w')), std::string::npos);
  EXPECT_EQ(rows[17].find(std::string(79, 'w')), std::string::npos);
  EXPECT_NE(rows[18].find("tab" + Glyphs("\t") + "here" + Glyphs("\x01")), std::string::npos) << rows[18];
}

TEST(QuickView, ScreenUnderTheViewComesBack) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "x");
  run.video().PutText(20, 1, "underneath", 0x07);
  ViewFirstFile(run);
  EXPECT_EQ(run.Cells(20, 1, 10), "underneath");
}

}  // namespace
}  // namespace zent::app
