// Text-file reading rules, each case read through buffers of several sizes
// so that line ends, LFs and Ctrl-Z also fall on buffer boundaries.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

// The two expectations differ only for lines over 255 characters, where ReadLn drops the rest and
// Read can fetch it.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // as ReadLn gives them, at most 255 characters
  // As Read gives them, piece after piece; where empty, the same as `lines`.
  std::vector<std::string> wholeLines = {};
};

// Asks Eof before each line, so a Ctrl-Z at the start of a line ends the loop without adding an
// empty line. A line longer than the capacity still gives one entry, because ReadLn skips its
// remainder.
std::vector<std::string> ReadAllLines(TextFile& file, size_t capacity) {
  std::vector<std::string> lines;
  std::string line;
  while (!Eof(file)) {
    ReadLn(file, line, capacity);
    lines.push_back(line);
  }
  return lines;
}

// Leaves 253 of the 256 byte values, NUL included, so the line fits within 255 characters and
// ReadLn must return it uncut.
std::string AllBytesExceptLineEnds() {
  std::string bytes;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != kCtrlZ) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// The change of letter shows where a cut falls: 255 characters are 200 'a' and 55 'b'. It must
// stay above the table, which uses it while being initialised.
const std::string kLong300 = std::string(200, 'a') + std::string(100, 'b');

// Only CR directly followed by LF is one line end. In "one\r\r\ntwo" the first CR ends "one" and
// the CR LF pair ends an empty line; in "one\n\rtwo" the LF and the CR each end a line. A Ctrl-Z
// ends the file wherever it stands, also inside the part of a long line that ReadLn skips.
const std::vector<ReadCase> kReadCases = {
    {"CrEndsLine", "one\rtwo\r", {"one", "two"}},
    {"CrLfEndsLine", "one\r\ntwo\r\n", {"one", "two"}},
    {"LfEndsLine", "one\ntwo\nthree\n", {"one", "two", "three"}},
    {"LfOnly", "\n\n\n", {"", "", ""}},
    {"LfThenCrAreTwoLineEnds", "one\n\rtwo", {"one", "", "two"}},
    {"CrLfThenLf", "one\r\n\ntwo\r\n", {"one", "", "two"}},
    {"CrCrLfGivesEmptyLine", "one\r\r\ntwo\r\n", {"one", "", "two"}},
    {"EmptyLines", "\r\n\r\n", {"", ""}},
    {"CtrlZInMiddle", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
    {"CtrlZAtLineStart", "one\r\n\x1Atwo\r\n", {"one"}},
    {"LfThenCtrlZ", "one\n\x1Atwo\n", {"one"}},
    {"CtrlZFirst",
     "\x1A"
     "one\r\n",
     {}},
    {"LongLineCutAt255", kLong300 + "\r\nnext\r\n", {kLong300.substr(0, 255), "next"}, {kLong300, "next"}},
    {"LongLineCutRestEndsAtCtrlZ", kLong300 + "\x1Amore\r\n", {kLong300.substr(0, 255)}, {kLong300}},
    {"LongLfLineCutAt255", kLong300 + "\nnext\n", {kLong300.substr(0, 255), "next"}, {kLong300, "next"}},
    {"LastLineWithoutCr", "one\r\ntwo", {"one", "two"}},
    {"LastCrWithoutLf", "one\r", {"one"}},
    {"EmptyFile", "", {}},
    {"OtherBytesUnchanged",
     AllBytesExceptLineEnds() + "\r\n",
     {AllBytesExceptLineEnds().substr(0, 255)},
     {AllBytesExceptLineEnds()}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextFileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFileReadTest, ReadsLinesByTheRules) {
  const ReadCase& c = GetParam();
  // With a buffer of 1 each CR and its LF arrive in different fills, so the reader has to remember
  // the CR across a refill. The large sizes hold a whole case at once.
  for (size_t bufferSize : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, kDefaultTextBuffer, size_t{10241}}) {
    testing::ScriptedRun run;
    run.WriteFile("INPUT.TXT", c.bytes);
    TextFile file(bufferSize);
    Assign(file, "INPUT.TXT");
    Reset(file);
    EXPECT_EQ(ReadAllLines(file, 255), c.lines) << "buffer " << bufferSize;
    EXPECT_TRUE(Eof(file));
    Close(file);
  }
}

// This covers each TEST_P of the suite, including those defined further down.
INSTANTIATE_TEST_SUITE_P(Rules, TextFileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Read takes a line in pieces and leaves its line end; every piece joined
// gives the line whole, whatever the piece and buffer sizes.
TEST_P(TextFileReadTest, ReadInPiecesGivesEveryLineWhole) {
  const ReadCase& c = GetParam();
  // Rows without an entry of their own fall back to `lines`; for files with no lines both are
  // empty, which gives the same result.
  const std::vector<std::string>& whole = c.wholeLines.empty() ? c.lines : c.wholeLines;
  for (size_t bufferSize : {size_t{1}, size_t{3}, kDefaultTextBuffer}) {
    for (size_t piece : {size_t{1}, size_t{7}, size_t{255}}) {
      testing::ScriptedRun run;
      run.WriteFile("INPUT.TXT", c.bytes);
      TextFile file(bufferSize);
      Assign(file, "INPUT.TXT");
      Reset(file);
      std::vector<std::string> lines;
      std::string line;
      std::vector<char> chars(piece);
      while (!Eof(file)) {
        // Stops at a line end without taking it, so on an empty line the length is 0.
        size_t length = Read(file, chars.data(), piece);
        line.append(chars.data(), length);
        // EoLn must also be true at the end of the file: after "one\r\ntwo" the loop stops at Eof,
        // and "two" would otherwise never be added. The ReadLn steps over the line end; without it
        // Read would return 0 forever.
        if (EoLn(file)) {
          ReadLn(file);
          lines.push_back(std::move(line));
          // A moved-from string has an unspecified value, so it is emptied before the next line is
          // gathered.
          line.clear();
        }
      }
      EXPECT_EQ(lines, whole) << "buffer " << bufferSize << ", pieces of " << piece;
      Close(file);
    }
  }
}

// CopyTextLines writes every line whole with CR LF, whatever the buffer sizes
// on either side (so that CR LF pairs and runs of them fall apart at buffer
// boundaries), after what the output held already.
TEST_P(TextFileReadTest, CopyTextLinesWritesEveryLineWholeWithCrLf) {
  const ReadCase& c = GetParam();
  std::string expected = "kept\r\n";
  // A last line without a line end gains CR LF too, and whatever follows a Ctrl-Z is left out.
  for (const std::string& line : c.wholeLines.empty() ? c.lines : c.wholeLines) expected += line + "\r\n";
  for (size_t inBuffer : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, kDefaultTextBuffer, size_t{10241}}) {
    for (size_t outBuffer : {size_t{1}, size_t{3}, size_t{65536}}) {
      testing::ScriptedRun run;
      run.WriteFile("INPUT.TXT", c.bytes);
      run.WriteFile("OUTPUT.TXT", "kept\r\n");
      TextFile in(inBuffer), out(outBuffer);
      Assign(in, "INPUT.TXT");
      Reset(in);
      Assign(out, "OUTPUT.TXT");
      Append(out);
      CopyTextLines(in, out);
      EXPECT_TRUE(Eof(in));
      Close(in);
      // The output must be closed before it is compared: with the 65536-byte buffer these short
      // results reach the disk only on Close.
      Close(out);
      EXPECT_EQ(run.ReadFile("OUTPUT.TXT"), expected) << "buffers " << inBuffer << " and " << outBuffer;
    }
  }
}

TEST(TextFileRead, ReadingPastTheEndGivesEmptyLinesWithoutError) {
  testing::ScriptedRun run;
  run.WriteFile("INPUT.TXT", "only\r\n");
  TextFile file;
  Assign(file, "INPUT.TXT");
  Reset(file);
  Text<255> line;
  ReadLn(file, line);
  EXPECT_EQ(line, "only");
  ReadLn(file, line);
  // The target is emptied at the end of the file; it does not keep "only" from the call before.
  EXPECT_EQ(line, "");
  EXPECT_TRUE(Eof(file));
  EXPECT_EQ(IOResult(), 0);
  Close(file);
}

TEST(TextFileRead, SmallCapacityCutsAndSkipsToLineEnd) {
  testing::ScriptedRun run;
  run.WriteFile("INPUT.TXT", "abcdefgh\r\nij\r\nklmnop");
  // The buffer is smaller than the 5-character target, so even a line that is cut spans several
  // fills.
  TextFile file(4);
  Assign(file, "INPUT.TXT");
  Reset(file);
  Text<5> line;
  std::vector<std::string> lines;
  while (!Eof(file)) {
    ReadLn(file, line);
    lines.push_back(line.str());
  }
  // "fgh" is skipped up to the CR LF, so the next read starts at "ij". After "klmno" there is no
  // line end to find, and the skip stops at the end of the file.
  EXPECT_EQ(lines, (std::vector<std::string>{"abcde", "ij", "klmno"}));
  Close(file);
}

TEST(TextFileRead, ReadLnWithoutTargetSkipsOneLine) {
  testing::ScriptedRun run;
  run.WriteFile("INPUT.TXT", "first\r\nsecond\r\n");
  TextFile file;
  Assign(file, "INPUT.TXT");
  Reset(file);
  ReadLn(file);
  std::string line;
  ReadLn(file, line);
  EXPECT_EQ(line, "second");
  Close(file);
}

TEST(TextFileRead, ResetOfAnOpenFileStartsAgain) {
  testing::ScriptedRun run;
  run.WriteFile("INPUT.TXT", "first\r\nsecond\r\n");
  TextFile file;
  Assign(file, "INPUT.TXT");
  Reset(file);
  ReadLn(file);
  // There is no Close in between. The whole 15-byte file already sits in the default buffer, so
  // Reset must drop the buffered text as well as go back to the start; otherwise "second" would
  // come next.
  Reset(file);
  std::string line;
  ReadLn(file, line);
  EXPECT_EQ(line, "first");
  Close(file);
}

}  // namespace
}  // namespace zent::runtime
