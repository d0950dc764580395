/*
 * Opens the quick view from a real tag list and compares the rows it drew. The view is closed
 * again before TagFile returns, so ViewFirstFile gets its rows from the recorded frames through
 * ViewFrame. Row 16 holds the title with the file's name, and rows 17 to 21 hold the text between
 * border characters. Frames are UTF-8, so lengths and offsets in the comparisons are bytes, not
 * columns. Files must be written before ViewFirstFile is called, because the list is opened there.
 */
#include "zent/quick_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "filelist/file_lists.h"
#include "filelist/list_window.h"
#include "platform/machine/cp437.h"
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
    // The empty string at index 0 makes the index equal the screen row, so a full screen of 25
    // rows gives 26 entries. The tests assert that size before they index.
    std::vector<std::string> rows{""};
    std::stringstream ss(frame);
    for (std::string line; std::getline(ss, line);) rows.push_back(line);
    return rows;
  }
  // No frame held the view; the size assertion in the callers then stops the test before a row is
  // read.
  return {};
}

// Opens a tag list over the directory with F5 bound to the quick view, shows
// the view of the highlighted (first) file, closes it with a key and leaves
// the list with Esc.
std::vector<std::string> ViewFirstFile(testing::ScriptedRun& run) {
  ui::SaveCursorShape();
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
  // 63 is the scan code of F5, the key scripted below. The key and its procedure have to be set
  // before TagFile, which handles the keys until Esc.
  toolkit::HotKeySet() = {toolkit::ExtendedCode(63)};
  filelist::SetListHotKeyProc(QuickView);
  run.script().Key(platform::keys::F(5)).Type("x").Key(kEsc);
  EXPECT_EQ(filelist::TagFile("*.* SIZE&DATE"), 0) << "the key that closed the view reached the list";
  return ViewFrame(run);
}

// File bytes are code page 437 while frames are UTF-8, so expected glyphs are converted the same
// way, control bytes included.
std::string Glyphs(const std::string& bytes) { return platform::Cp437ToUtf8(bytes); }

TEST(QuickView, TwoLineFileFillsTwoRowsAndNamesTheFile) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "first line\r\nsecond\r\n");
  auto rows = ViewFirstFile(run);
  ASSERT_EQ(rows.size(), 26u) << run.Dump();
  EXPECT_NE(rows[16].find(" A.TXT        "), std::string::npos) << rows[16];
  EXPECT_NE(rows[17].find("first line"), std::string::npos) << rows[17];
  EXPECT_NE(rows[18].find("second"), std::string::npos);
  // find_first_not_of takes the border character as its three separate UTF-8 bytes, so a row of
  // only borders and blanks gives npos.
  for (int r = 19; r <= 21; ++r) EXPECT_EQ(rows[r].find_first_not_of(" ║"), std::string::npos) << r << rows[r];
}

TEST(QuickView, LongLinesAreCutAt78AndControlBytesShowAsGlyphs) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", std::string(100, 'w') + "\r\ntab\there\x01\r\n");
  auto rows = ViewFirstFile(run);
  ASSERT_EQ(rows.size(), 26u);
  // 78 is the 80-column row less its two borders. Finding 78 but not 79 shows that the line is cut
  // there and does not run on.
  EXPECT_NE(rows[17].find(std::string(78, 'w')), std::string::npos);
  EXPECT_EQ(rows[17].find(std::string(79, 'w')), std::string::npos);
  EXPECT_NE(rows[18].find("tab" + Glyphs("\t") + "here" + Glyphs("\x01")), std::string::npos) << rows[18];
}

TEST(QuickView, LinuxAndUtf8TextsShowLineByLineInTheirGlyphs) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;  // rows 17-21 from column 2, as glyphs
  } cases[] = {
      {"LF line ends", "one\ntwo\nthree\nfour\nfive\nsix\n", {"one", "two", "three", "four", "five"}},
      {"UTF-8", "Caf\u00e9 \u2500\u2524 \u65e5\n\u00e9\u00e9\n", {"Café ─┤ ?", "éé", "", "", ""}},
      {"Latin-1 bytes as they are", "Caf\xe9\r\n", {"Caf" + Glyphs("\xe9"), "", "", "", ""}},
      {"UTF-8 line longer than the view",
       std::string(100, 'a') + "\u00e9\n" + std::string(77, 'b') + "\u00e9\u00e9",
       {std::string(78, 'a'), std::string(77, 'b') + "é", "", "", ""}},
  };
  // An é takes two bytes but one column: after 77 b's the first é fills column 78 of the text and
  // the second is cut. A character without a glyph in code page 437, such as the Japanese one,
  // shows as a question mark, and bytes that are not UTF-8 keep their code page 437 glyph.
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    run.WriteFile("notes.txt", c.bytes);
    auto rows = ViewFirstFile(run);
    ASSERT_EQ(rows.size(), 26u) << c.what << run.Dump();
    for (int i = 0; i < 5; ++i) {
      // Drops the left border, three bytes long, so that the comparison starts at column 2.
      std::string shown = rows[17 + i].substr(std::string("║").size());
      EXPECT_EQ(shown.substr(0, c.rows[i].size()), c.rows[i]) << c.what << ", row " << 17 + i;
      EXPECT_EQ(shown.substr(c.rows[i].size()).find_first_not_of(" ║"), std::string::npos)
          << c.what << ", row " << 17 + i << ": " << shown;
    }
  }
}

TEST(QuickView, NamesTheHostFileBesideItsDosName) {
  testing::ScriptedRun run;
  run.WriteFile("Caf\u00e9 notes for the January planning meeting.txt", "x");
  auto rows = ViewFirstFile(run);
  ASSERT_EQ(rows.size(), 26u) << run.Dump();
  // The host name has 47 characters; the title keeps the first 32 and adds three dots.
  EXPECT_NE(rows[16].find(" CAF\u00c9_N~1.TXT ─ Café notes for the January plann... ╖"), std::string::npos) << rows[16];
}

// Bytes this process has read so far, by any means.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    uint64_t value = 0;
    io >> value;
    // rchar counts what read calls returned, also when it came from the cache, so a read of the
    // whole file could not hide there.
    if (key == "rchar:") return value;
  }
  return 0;
}

TEST(QuickView, HugeOneLineFileShowsAtOnceAndAKeyClosesItWhileTheLineIsPassedOver) {
  testing::ScriptedRun run;
  run.WriteFile("HUGE.TXT", "The one line of a file of 20 GiB");
  // Growing the file adds zero bytes and no line end, so the text is the start of one 20 GiB line.
  // On file systems with sparse files this takes hardly any disk space. The ull suffix is needed
  // because 20 << 30 does not fit in an int.
  std::filesystem::resize_file(run.root() / "HUGE.TXT", 20ull << 30);
  uint64_t before = BytesRead();
  auto rows = ViewFirstFile(run);
  // Counts only what was read since the file was made. The limit below, 64 MiB, is 1/320 of the
  // file.
  uint64_t read = BytesRead() - before;
  ASSERT_EQ(rows.size(), 26u) << run.Dump();
  // The text has 32 characters, and 46 blanks fill the row to 78: the zero bytes that follow in
  // the file show as blanks.
  EXPECT_EQ(rows[17], "║The one line of a file of 20 GiB" + std::string(46, ' ') + "║");
  for (int r = 18; r <= 21; ++r) EXPECT_EQ(rows[r].find_first_not_of(" ║"), std::string::npos) << r << rows[r];
  // The key typed as soon as the view showed closed it: the file was not
  // read to its end first.
  EXPECT_LT(read, 64ull << 20);
}

TEST(QuickView, ScreenUnderTheViewComesBack) {
  testing::ScriptedRun run;
  run.WriteFile("A.TXT", "x");
  // Row 20 lies among the view's text rows, so the view covers this text and has to put it back.
  run.video().PutText(20, 1, "underneath", 0x07);
  ViewFirstFile(run);
  EXPECT_EQ(run.Cells(20, 1, 10), "underneath");
}

}  // namespace
}  // namespace zent::app
