// I/O result codes: each failing operation with checking off leaves its
// code in IOResult; with checking on it is a fatal run-time error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/record_file.h"
#include "runtime/text_file.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

// A row's operation runs twice, once with checking off and once with it on, each time in a fresh
// ScriptedRun, so it has to make the files it needs itself. The calls before the failing one must
// succeed: with checking off an earlier code would stay pending and be reported in place of the
// row's own.
struct CodeCase {
  const char* name;
  std::function<void(testing::ScriptedRun&)> operation;
  uint16_t code;
};

// The exact pointer type of `open` picks the TextFile overload when a row passes just Reset,
// Rewrite or Append, names that record files use too.
void OpenText(TextFile& file, const char* name, void (*open)(TextFile&)) {
  Assign(file, name);
  open(file);
}

const CodeCase kCodeCases[] = {
    {"ResetMissingFile",
     [](testing::ScriptedRun&) {
       TextFile f;
       OpenText(f, "MISSING.TXT", Reset);
     },
     2},
    {"ResetInMissingDirectory",
     [](testing::ScriptedRun&) {
       RecordFile f(10);
       Assign(f, "NODIR\\FILE.DAT");
       // A missing directory in the path gives 3, whereas a missing file in an existing directory
       // gives 2.
       Reset(f);
     },
     3},
    {"AppendMissingFile",
     [](testing::ScriptedRun&) {
       TextFile f;
       OpenText(f, "MISSING.TXT", Append);
     },
     2},
    {"RewriteReadOnlyFile",
     [](testing::ScriptedRun& run) {
       run.WriteFile("RO.TXT", "x");
       // With no perm_options argument the bits are replaced, so owner read is the only one left
       // and Rewrite is refused.
       std::filesystem::permissions(run.root() / "RO.TXT", std::filesystem::perms::owner_read);
       TextFile f;
       OpenText(f, "RO.TXT", Rewrite);
     },
     5},
    {"EraseMissingFile",
     [](testing::ScriptedRun&) {
       TextFile f;
       Assign(f, "MISSING.TXT");
       Erase(f);
     },
     2},
    {"ReadPastEndOfRecords",
     [](testing::ScriptedRun& run) {
       run.WriteFile("D.BIN", "12345");
       RecordFile f(4);
       Assign(f, "D.BIN");
       Reset(f);
       char record[4];
       Read(f, record);
       // The first Read takes "1234"; this one finds 1 byte of the 4 it needs, and a partial
       // record counts as past the end.
       Read(f, record);
     },
     100},
    {"ResetNotAssigned",
     [](testing::ScriptedRun&) {
       TextFile f;
       Reset(f);
     },
     102},
    {"RewriteRecordsNotAssigned",
     [](testing::ScriptedRun&) {
       RecordFile f;
       Rewrite(f);
     },
     102},
    {"CloseNotOpen",
     [](testing::ScriptedRun&) {
       TextFile f;
       Assign(f, "X.TXT");
       Close(f);
     },
     103},
    {"ReadRecordNotOpen",
     [](testing::ScriptedRun&) {
       RecordFile f(4);
       Assign(f, "X.BIN");
       char record[4];
       Read(f, record);
     },
     103},
    {"WriteTextNotOpen",
     [](testing::ScriptedRun&) {
       TextFile f;
       // Nothing was assigned here either, yet the code is 103: in this table 102 comes from
       // opening an unassigned file, 103 from using one that is not open.
       WriteLn(f, "x");
     },
     103},
    {"ReadLnFromOutput",
     [](testing::ScriptedRun&) {
       TextFile f;
       OpenText(f, "OUT.TXT", Rewrite);
       ReadLn(f);
     },
     104},
    {"EofOfOutput",
     [](testing::ScriptedRun&) {
       TextFile f;
       OpenText(f, "OUT.TXT", Rewrite);
       Eof(f);
     },
     104},
    {"WriteToInput",
     [](testing::ScriptedRun& run) {
       run.WriteFile("IN.TXT", "x");
       TextFile f;
       OpenText(f, "IN.TXT", Reset);
       Write(f, "y");
     },
     105},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class IoResultTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(IoResultTest, CheckingOffLeavesTheCode) {
  testing::ScriptedRun run;
  IoCheckScope off(false);
  GetParam().operation(run);
  EXPECT_EQ(IOResult(), GetParam().code);
  EXPECT_EQ(IOResult(), 0) << "IOResult clears the code";
}

TEST_P(IoResultTest, CheckingOnRaisesTheCode) {
  testing::ScriptedRun run;
  // Checking must be on by default; a scope that leaked "off" from elsewhere would let the
  // operation fail silently.
  EXPECT_TRUE(IoChecking());
  try {
    GetParam().operation(run);
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, IoResultTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IoResult, PendingCodeStopsLaterOperationsUntilRead) {
  testing::ScriptedRun run;
  run.WriteFile("IN.TXT", "line\r\n");
  TextFile missing, present;
  Assign(missing, "MISSING.TXT");
  Assign(present, "IN.TXT");
  {
    IoCheckScope off(false);
    Reset(missing);
    Reset(present);  // ignored: the code of the failed Reset waits
    EXPECT_FALSE(present.IsOpen());
    EXPECT_EQ(IOResult(), 2);
    Reset(present);
    EXPECT_TRUE(present.IsOpen());
    EXPECT_EQ(IOResult(), 0);
    // Leaves a second code 2 unread on purpose, so that it outlives the scope.
    Reset(missing);
  }
  EXPECT_TRUE(IoChecking());
  // With checking back on, the next operation raises the code still waiting.
  try {
    Close(present);
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), 2);
  }
  // Raising the code also cleared it. The Close that raised it never closed the file, so the next
  // Close succeeds instead of giving 103.
  EXPECT_EQ(IOResult(), 0);
  Close(present);
}

TEST(IoResult, ScopesNestAndRestore) {
  testing::ScriptedRun run;
  {
    IoCheckScope off(false);
    EXPECT_FALSE(IoChecking());
    {
      IoCheckScope on(true);
      EXPECT_TRUE(IoChecking());
    }
    // The inner scope puts back the value it found, which is off, and not the default.
    EXPECT_FALSE(IoChecking());
  }
  EXPECT_TRUE(IoChecking());
}

}  // namespace
}  // namespace zent::runtime
