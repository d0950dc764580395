// Writing text files: what reaches the disk and when, Append after a Ctrl-Z,
// and a copy that rewrites every line with CR LF.
#include <gtest/gtest.h>

#include <string>

#include "runtime/io_result.h"
#include "runtime/text_file.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

TEST(TextFileWrite, BufferGoesToDiskWhenFullAndOnClose) {
  testing::ScriptedRun run;
  TextFile file;  // the default 128-byte buffer
  Assign(file, "OUT.TXT");
  Rewrite(file);
  Write(file, std::string(127, 'a'));
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "");
  Write(file, 'b');
  EXPECT_EQ(run.ReadFile("OUT.TXT"), std::string(127, 'a') + "b");
  WriteLn(file, "tail");
  EXPECT_EQ(run.ReadFile("OUT.TXT").size(), 128u);
  Close(file);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), std::string(127, 'a') + "btail\r\n");
}

TEST(TextFileWrite, FlushWritesWithoutClosing) {
  testing::ScriptedRun run;
  TextFile file(10241);
  Assign(file, "OUT.TXT");
  Rewrite(file);
  WriteLn(file, "line");
  Flush(file);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "line\r\n");
  WriteLn(file);
  Close(file);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "line\r\n\r\n");
}

TEST(TextFileWrite, RewriteEmptiesAnExistingFile) {
  testing::ScriptedRun run;
  run.WriteFile("OUT.TXT", "old contents\r\n");
  TextFile file;
  Assign(file, "OUT.TXT");
  Rewrite(file);
  Close(file);
  EXPECT_TRUE(run.Exists("OUT.TXT"));
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "");
}

TEST(TextFileWrite, AppendAddsAtTheEnd) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"", "new\r\n"},
      {"old\r\n", "old\r\nnew\r\n"},
      {"old\r\n\x1A", "old\r\nnew\r\n"},                                               // the Ctrl-Z is overwritten
      {"old\x1A\x1A\x1A", "oldnew\r\n"},                                               // the whole run at the end
      {"a\x1A" + std::string(200, 'z'), "a\x1A" + std::string(200, 'z') + "new\r\n"},  // not in the last block
      // A byte 26 in the last block but followed by other bytes is data.
      {"$ vim notes\n^Z\x1A\n[1]+  Stopped   vim notes\n", "$ vim notes\n^Z\x1A\n[1]+  Stopped   vim notes\nnew\r\n"},
      {"x\x1Ay\x1A\x1A", "x\x1Aynew\r\n"},
      // A run longer than one block, and a file of nothing else.
      {"a" + std::string(300, '\x1A'), "anew\r\n"},
      {std::string(130, '\x1A'), "new\r\n"},
  };
  for (const Case& c : cases) {
    testing::ScriptedRun run;
    run.WriteFile("OUT.TXT", c.before);
    TextFile file;
    Assign(file, "OUT.TXT");
    Append(file);
    WriteLn(file, "new");
    Close(file);
    EXPECT_EQ(run.ReadFile("OUT.TXT"), c.after) << "before: " << c.before.substr(0, 20);
  }
}

TEST(TextFileWrite, CopyRewritesEveryLineWithCrLf) {
  testing::ScriptedRun run;
  run.WriteFile("IN.TXT", "cr\rcrlf\r\nlf\nalone\r" + std::string(300, 'x') + "\r\nlast\x1Aignored");
  TextFile input(10241), output;
  Assign(input, "IN.TXT");
  Reset(input);
  Assign(output, "OUT.TXT");
  Rewrite(output);
  Text<255> line;
  while (!Eof(input)) {
    ReadLn(input, line);
    WriteLn(output, line);
  }
  Close(input);
  Close(output);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "cr\r\ncrlf\r\nlf\r\nalone\r\n" + std::string(255, 'x') + "\r\nlast\r\n");
}

// The text-file rules byte by byte: what CopyTextLines must give.
std::string CrLfLines(const std::string& bytes) {
  std::string out;
  size_t end = bytes.find('\x1A');
  if (end == std::string::npos) end = bytes.size();
  bool open = false;
  for (size_t i = 0; i < end; ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      open = false;
      if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
    } else {
      out += c;
      open = true;
    }
  }
  if (open) out += "\r\n";
  return out;
}

// Long runs of CR LF lines broken by lone CRs and LFs, CR CR LF and LF CR, at
// every place against the buffers' edges and the sixteen-byte steps of the scan.
TEST(TextFileWrite, CopyMatchesTheRulesOverMixedLineEnds) {
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  std::string bytes;
  while (bytes.size() < 300000) {
    uint32_t kind = next() % 16;
    if (kind < 10) bytes += std::string(next() % 40, static_cast<char>('a' + next() % 26)) + "\r\n";
    else if (kind == 10) bytes += "\r";
    else if (kind == 11) bytes += "\n";
    else if (kind == 12) bytes += "\r\r\n";
    else if (kind == 13) bytes += "\n\r";
    else bytes += std::string(next() % 70, 'x');
  }
  bytes += "tail without line end";
  const std::string expected = CrLfLines(bytes);
  for (size_t inBuffer : {size_t{15}, size_t{16}, size_t{17}, size_t{1000}, size_t{131072}}) {
    testing::ScriptedRun run;
    run.WriteFile("IN.TXT", bytes);
    TextFile in(inBuffer), out(4096);
    Assign(in, "IN.TXT");
    Reset(in);
    Assign(out, "OUT.TXT");
    Rewrite(out);
    CopyTextLines(in, out);
    Close(in);
    Close(out);
    EXPECT_TRUE(run.ReadFile("OUT.TXT") == expected) << "input buffer " << inBuffer;
  }
}

TEST(TextFileWrite, SetTextBufKeepsWhatIsPending) {
  testing::ScriptedRun run;
  run.WriteFile("IN.TXT", "first\r\nsecond\r\n");
  TextFile input(8), output(64);
  Assign(input, "IN.TXT");
  Reset(input);
  std::string line;
  ReadLn(input, line);
  SetTextBuf(input, 2);
  ReadLn(input, line);
  EXPECT_EQ(line, "second");
  Close(input);

  Assign(output, "OUT.TXT");
  Rewrite(output);
  Write(output, "pending");
  SetTextBuf(output, 4);
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "pending");
  Write(output, "abcd");
  EXPECT_EQ(run.ReadFile("OUT.TXT"), "pendingabcd");
  Close(output);
}

}  // namespace
}  // namespace zent::runtime
