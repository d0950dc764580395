// What the combine and Print make of a text file's bytes: every line whole,
// each with CR LF at its real end, whatever line ends the file uses.
#include <gtest/gtest.h>

#include <string>

#include "filelist/list_window.h"
#include "support/scripted_run.h"
#include "ui/message_dialog.h"
#include "zent/combine.h"
#include "zent/combine_files.h"
#include "zent/print_files.h"
#include "zent/printer.h"
#include "zent/run_state.h"

namespace zent::app {
namespace {

using platform::keys::kEnter;

// One file's bytes and what both tests expect of them: the combine's OUT.TXT equals output, and
// the printer gets the same bytes after the two it is sent first. The field what only names the
// case in a failure message.
struct LineCase {
  const char* what;
  std::string input;
  std::string output;
};

std::string AllBytesExceptLineEnds() {
  std::string bytes;
  // CR, LF and 26 (Ctrl-Z) are left out because they end a line or the text, so the other 253
  // bytes form one line. The counter is an int because an 8-bit one could not reach 256 and the
  // loop would not end.
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != 26) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// kCases copies this string and kSplitLine while it is initialized, so both have to stay defined
// above it.
const std::string kLong = std::string(100000, 'z');
// The CR is the last byte of the combine's first read, its LF the first of the next.
const std::string kSplitLine = std::string(kCombineInputBuffer - 1, 's');

// In "\x1Ahidden" the escape ends before the h, which is no hex digit. A text starting with a to f
// or a digit would be read as part of the escape.
const LineCase kCases[] = {
    {"Linux note", "one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n"},
    {"DOS text", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    {"bare CR", "a\rb\r", "a\r\nb\r\n"},
    {"CR LF across the read buffer", kSplitLine + "\r\nnext\r\n", kSplitLine + "\r\nnext\r\n"},
    {"CR CR LF", "one\r\r\ntwo\r\n", "one\r\n\r\ntwo\r\n"},
    {"LF CR", "one\n\rtwo", "one\r\n\r\ntwo\r\n"},
    {"LFs only", "\n\n\n", "\r\n\r\n\r\n"},
    {"100,000-character line", kLong + "\nend", kLong + "\r\nend\r\n"},
    {"255 and 256 characters", std::string(255, 'p') + "\n" + std::string(256, 'q') + "\n",
     std::string(255, 'p') + "\r\n" + std::string(256, 'q') + "\r\n"},
    {"LF then Ctrl-Z", "last\n\x1Ahidden\n", "last\r\n"},
    {"Ctrl-Z inside a line", "kept\r\ncut\x1Ahidden\r\n", "kept\r\ncut\r\n"},
    {"last line without line end", "a\r\nb", "a\r\nb\r\n"},
    {"other bytes as they are", AllBytesExceptLineEnds() + "\n", AllBytesExceptLineEnds() + "\r\n"},
    {"empty file", "", ""},
};

void PrepareLists() {
  ui::SaveCursorShape();
  app::Run().mask = "*.*";
  app::Run().taggedCountText = "0";
  app::Run().helpRow = 24;
  app::Run().outputName = "OUT.TXT";
  filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
}

TEST(LineEnds, CombineKeepsEveryLineWholeWithCrLf) {
  for (const LineCase& c : kCases) {
    testing::ScriptedRun run;
    PrepareLists();
    run.WriteFile("Linux note.txt", c.input);
    // No space is typed, so nothing is tagged; Enter then takes the highlighted file, and y
    // confirms.
    run.script().Key(kEnter).Type("y");
    Combine();
    EXPECT_EQ(run.ReadFile("OUT.TXT"), c.output) << c.what;
  }
}

TEST(LineEnds, PrintSendsEveryLineWholeWithCrLf) {
  for (const LineCase& c : kCases) {
    testing::ScriptedRun run;
    PrepareLists();
    OpenPrinter();
    run.WriteFile("Linux note.txt", c.input);
    run.script().Key(kEnter).Type("y");
    PrintFiles();
    // The first two bytes are there even when nothing is printed, so they are expected for the
    // empty file too.
    EXPECT_EQ(run.PrinterOutput(), "\x1B<" + c.output) << c.what;
  }
}

}  // namespace
}  // namespace zent::app
