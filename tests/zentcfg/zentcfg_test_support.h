// Helpers of the zentcfg tests: records of ZENT.CFG built by hand, the
// screen cells of the form's fields and the closing banner.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/key_codes.h"
#include "support/scripted_run.h"

namespace zent::cfg::testing {

using platform::keys::Ctrl;
using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;

// A run whose user has a home: a file saved without one loaded goes to
// its configuration directory (OwnConfig()).
inline zent::testing::RunOptions WithHome() {
  zent::testing::RunOptions options;
  options.home = true;
  return options;
}
// The host path of that file.
inline std::string OwnConfig(const zent::testing::ScriptedRun& run) {
  return (run.ConfigDirectory() / "ZENT.CFG").string();
}

// One text of the record: length byte, the characters, zero bytes up to the width.
inline std::string Field(const std::string& text, size_t capacity) {
  std::string bytes(1, static_cast<char>(text.size()));
  bytes += text;
  bytes.resize(capacity + 1, '\0');
  return bytes;
}

// The nine texts in the form's order: program, help line, menu item of entries 1-3.
using Entries = std::vector<std::string>;

// A whole record of the nine texts in form order and the reserved block.
inline std::string RecordBytes(const Entries& entries, const std::string& reserved = std::string(80, '\0')) {
  std::string bytes;
  for (int i = 0; i < 3; ++i) bytes += Field(entries[3 * i], 40) + Field(entries[3 * i + 1], 40);
  for (int i = 0; i < 3; ++i) bytes += Field(entries[3 * i + 2], 15);
  return bytes + reserved;
}

// A record with the text at a field's offset replaced as a program stores it:
// the length byte and the characters; the bytes after them keep what they held.
inline std::string WithText(std::string record, size_t offset, const std::string& text) {
  record[offset] = static_cast<char>(text.size());
  record.replace(offset + 1, text.size(), text);
  return record;
}
// Offsets of the nine fields in form order.
constexpr size_t kFieldOffsets[] = {0, 41, 246, 82, 123, 262, 164, 205, 278};

inline const Entries kNewFileEntries = {"", "Not Defined!", "NONE", "", "Not Defined!", "NONE",
                                        "", "Not Defined!", "NONE"};
inline const Entries kSampleEntries = {"XTREE.EXE",          "Browse the disk", "x[T]ree",
                                       "C:\\UTIL\\LIST.COM", "List a file",     "[L]ist",
                                       "EDIT.COM",           "Edit a text",     "[E]dit"};

// The reserved block of a file written by someone else: kept byte for byte.
inline std::string SampleReserved() {
  std::string reserved;
  for (int i = 0; i < 80; ++i) reserved += static_cast<char>(i * 3 + 1);
  return reserved;
}

// Screen row and width of field n (1-9); every field starts at column 23.
inline int FieldRow(int n) { return 10 + 4 * ((n - 1) / 3) + (n - 1) % 3; }
inline int FieldWidth(int n) { return (n - 1) % 3 == 2 ? 15 : 40; }
inline std::string FieldCells(const zent::testing::ScriptedRun& run, int n) {
  return run.Cells(FieldRow(n), 23, 23 + FieldWidth(n) - 1);
}
inline std::string Padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The closing banner on rows 1-4 with its last line.
inline void ExpectBanner(const zent::testing::ScriptedRun& run, const std::string& lastLine) {
  EXPECT_EQ(run.Row(1), Padded("ZENTCFG 1.0", 80)) << run.Dump();
  EXPECT_EQ(run.Row(2), Padded("Configuration Program for ZENT", 80));
  EXPECT_EQ(run.Row(3), Padded("", 80));
  EXPECT_EQ(run.Row(4), Padded(lastLine, 80));
  EXPECT_EQ(run.Row(5), Padded("", 80));
}

}  // namespace zent::cfg::testing
