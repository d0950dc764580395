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

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<std::string> ReadAllLines(TextFile& file, size_t capacity) {
  std::vector<std::string> lines;
  std::string line;
  while (!Eof(file)) {
    ReadLn(file, line, capacity);
    lines.push_back(line);
  }
  return lines;
}

std::string AllBytesExceptLineEnds() {
  std::string bytes;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n' && c != kCtrlZ) bytes.push_back(static_cast<char>(c));
  return bytes;
}

const std::string kLong300 = std::string(200, 'a') + std::string(100, 'b');

const std::vector<ReadCase> kReadCases = {
    {"CrEndsLine", "one\rtwo\r", {"one", "two"}},
    {"CrLfEndsLine", "one\r\ntwo\r\n", {"one", "two"}},
    {"LfAloneIsOrdinary", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
    {"LfBeforeCrIsOrdinary", "one\n\rtwo", {"one\n", "two"}},
    {"OnlyOneLfDropped", "one\r\n\ntwo\r\n", {"one", "\ntwo"}},
    {"CrCrLfGivesEmptyLine", "one\r\r\ntwo\r\n", {"one", "", "two"}},
    {"EmptyLines", "\r\n\r\n", {"", ""}},
    {"CtrlZInMiddle", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
    {"CtrlZAtLineStart", "one\r\n\x1Atwo\r\n", {"one"}},
    {"CtrlZFirst", "\x1A" "one\r\n", {}},
    {"LongLineCutAt255", kLong300 + "\r\nnext\r\n", {kLong300.substr(0, 255), "next"}},
    {"LongLineCutRestEndsAtCtrlZ", kLong300 + "\x1Amore\r\n", {kLong300.substr(0, 255)}},
    {"LongLfLineCutAt255", std::string(150, 'x') + "\n" + std::string(150, 'y') + "\n",
     {(std::string(150, 'x') + "\n" + std::string(150, 'y')).substr(0, 255)}},
    {"LastLineWithoutCr", "one\r\ntwo", {"one", "two"}},
    {"LastCrWithoutLf", "one\r", {"one"}},
    {"EmptyFile", "", {}},
    {"OtherBytesUnchanged", AllBytesExceptLineEnds() + "\r\n", {AllBytesExceptLineEnds().substr(0, 255)}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextFileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFileReadTest, ReadsLinesByTheRules) {
  const ReadCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Rules, TextFileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(line, "");
  EXPECT_TRUE(Eof(file));
  EXPECT_EQ(IOResult(), 0);
  Close(file);
}

TEST(TextFileRead, SmallCapacityCutsAndSkipsToLineEnd) {
  testing::ScriptedRun run;
  run.WriteFile("INPUT.TXT", "abcdefgh\r\nij\r\nklmnop");
  TextFile file(4);
  Assign(file, "INPUT.TXT");
  Reset(file);
  Text<5> line;
  std::vector<std::string> lines;
  while (!Eof(file)) {
    ReadLn(file, line);
    lines.push_back(line.str());
  }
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
  Reset(file);
  std::string line;
  ReadLn(file, line);
  EXPECT_EQ(line, "first");
  Close(file);
}

}  // namespace
}  // namespace zent::runtime
