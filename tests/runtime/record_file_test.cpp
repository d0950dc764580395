// Files of records and untyped files: records by number, sizes, the access
// mode of Reset, block copies, erase and rename.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "runtime/exit_chain.h"
#include "runtime/io_result.h"
#include "runtime/record_file.h"
#include "support/scripted_run.h"

namespace zent::runtime {
namespace {

using Record = std::array<char, 374>;

Record Filled(char c) {
  Record r;
  r.fill(c);
  return r;
}

// Takes away just the write bits, so the file can still be opened for reading.
void MakeReadOnly(const testing::ScriptedRun& run, const std::string& name) {
  std::filesystem::permissions(
      run.root() / name,
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
}

// Gives the code of the run-time error that the body raises, or 0 if it raises none, so one
// comparison covers both a wrong code and a missing error. Other exceptions pass through.
int RunErrorCode(const std::function<void()>& body) {
  try {
    body();
  } catch (const RunError& e) {
    return e.Code();
  }
  return 0;
}

TEST(RecordFile, WritesReadsSeeksAndTruncatesByRecord) {
  testing::ScriptedRun run;
  RecordFile file(374);
  Assign(file, "DATA.BIN");
  Rewrite(file);
  for (char c : {'a', 'b', 'c'}) {
    Record r = Filled(c);
    Write(file, r.data());
  }
  // Sizes and positions count records, not bytes: 3 here stands for 1122 bytes.
  EXPECT_EQ(FileSize(file), 3);
  EXPECT_EQ(FilePos(file), 3);
  EXPECT_TRUE(Eof(file));
  Seek(file, 1);
  EXPECT_EQ(FileSize(file), 3);  // asking the size keeps the position
  Record r{};
  Read(file, r.data());
  EXPECT_EQ(r, Filled('b'));
  EXPECT_EQ(FilePos(file), 2);
  EXPECT_FALSE(Eof(file));
  Seek(file, 2);
  // Cuts at the current position, so record 2, the one filled with 'c', goes and 748 bytes stay.
  Truncate(file);
  EXPECT_EQ(FileSize(file), 2);
  Close(file);
  EXPECT_EQ(run.ReadFile("DATA.BIN"), std::string(374, 'a') + std::string(374, 'b'));
}

TEST(RecordFile, ShortFileGivesReadPastEnd) {
  testing::ScriptedRun run;
  run.WriteFile("DATA.BIN", std::string(373, 'x'));
  RecordFile file(374);
  Assign(file, "DATA.BIN");
  Reset(file);
  // Only whole records count: 373 / 374 is 0.
  EXPECT_EQ(FileSize(file), 0);
  Record r{};
  EXPECT_EQ(RunErrorCode([&] { Read(file, r.data()); }), 100);
  Close(file);
}

TEST(RecordFile, ReadOnlyFileOpensOnlyForReading) {
  testing::ScriptedRun run;
  run.WriteFile("DATA.BIN", std::string(374, 'x'));
  MakeReadOnly(run, "DATA.BIN");
  RecordFile file(374);
  Assign(file, "DATA.BIN");
  EXPECT_EQ(FileMode(), 2);
  // Mode 2 asks for writing as well, so Reset itself fails, before anything is read or written.
  EXPECT_EQ(RunErrorCode([&] { Reset(file); }), 5);
  EXPECT_FALSE(file.IsOpen());

  // FileMode returns a reference; the new mode applies to the next Reset, and 0 opens for reading
  // only.
  FileMode() = 0;
  Reset(file);
  Record r{};
  Read(file, r.data());
  EXPECT_EQ(r, Filled('x'));
  {
    // Writing through a handle opened for reading is refused by DOS.
    IoCheckScope off(false);
    Seek(file, 0);
    Record other = Filled('o');
    Write(file, other.data());
    // Any nonzero code will do here. Reading it also clears it, so it cannot stop the Close below.
    EXPECT_NE(IOResult(), 0);
  }
  Close(file);
  EXPECT_EQ(run.ReadFile("DATA.BIN"), std::string(374, 'x'));
}

TEST(RecordFile, UntypedBlockCopyWithCounts) {
  testing::ScriptedRun run;
  std::string source;
  // The values repeat every 256 bytes, but a 10241-byte block is one byte longer than 40 such
  // periods, so the second block starts with 7 and not 0. Blocks written twice or out of order
  // would therefore show.
  for (int i = 0; i < 25000; ++i) source.push_back(static_cast<char>(i * 7));
  run.WriteFile("SOURCE.BIN", source);
  RecordFile from, to;
  Assign(from, "SOURCE.BIN");
  Reset(from, 1);
  Assign(to, "TARGET.BIN");
  Rewrite(to, 1);
  EXPECT_EQ(FileSize(from), 25000);
  std::array<char, 10241> buffer;
  uint32_t blocks = 0;
  uint32_t read = 0;
  do {
    BlockRead(from, buffer.data(), buffer.size(), read);
    uint32_t written = 0;
    // On the last pass read is 0, so this writes nothing and must report 0 written.
    BlockWrite(to, buffer.data(), read, written);
    EXPECT_EQ(written, read);
    ++blocks;
  } while (read > 0);
  EXPECT_EQ(blocks, 4u);  // 10241 + 10241 + 4518 + the empty read
  Close(from);
  Close(to);
  EXPECT_EQ(run.ReadFile("TARGET.BIN"), source);
}

TEST(RecordFile, BlockReadCountsWholeRecordsAndFailsWithoutCount) {
  testing::ScriptedRun run;
  run.WriteFile("DATA.BIN", std::string(250, 'x'));
  RecordFile file;  // untyped: 128-byte records
  Assign(file, "DATA.BIN");
  Reset(file);
  EXPECT_EQ(file.RecordSize(), 128u);
  EXPECT_EQ(FileSize(file), 1);
  std::array<char, 512> buffer;
  // Starts at a value the call cannot give, so a count left unset would show.
  uint32_t result = 99;
  // Asks for 4 records, 512 bytes, which just fit the buffer. The file has 250 bytes: one whole
  // record and 122 bytes over, so the count is 1.
  BlockRead(file, buffer.data(), 4, result);
  EXPECT_EQ(result, 1u);
  Seek(file, 0);
  // The overload without a count has no way to report a short read, so getting 1 record of 2 is an
  // error. The Seek before it makes sure the first record is there to read.
  EXPECT_EQ(RunErrorCode([&] { BlockRead(file, buffer.data(), 2); }), 100);
  Close(file);
}

TEST(RecordFile, EraseAndRename) {
  testing::ScriptedRun run;
  run.WriteFile("OLD.TXT", "a");
  run.WriteFile("TAKEN.TXT", "b");
  RecordFile file;
  Assign(file, "OLD.TXT");
  // The failed Rename must leave the name as OLD.TXT, or the next Rename would have nothing to
  // work on.
  EXPECT_EQ(RunErrorCode([&] { Rename(file, "TAKEN.TXT"); }), 5);
  Rename(file, "NEW.TXT");
  EXPECT_EQ(file.Name(), "NEW.TXT");
  EXPECT_FALSE(run.Exists("OLD.TXT"));
  EXPECT_EQ(run.ReadFile("NEW.TXT"), "a");
  Erase(file);
  EXPECT_FALSE(run.Exists("NEW.TXT"));
  // The name stays assigned after Erase, so the second one reports a missing file, 2, and not an
  // unassigned one, 102.
  EXPECT_EQ(RunErrorCode([&] { Erase(file); }), 2);
}

}  // namespace
}  // namespace zent::runtime
